/*
 * Exercises the gettext PO reader: parsing text or files into a PoCatalogue, looking messages up
 * by id, context and count, and evaluating Plural-Forms rules. Most tests go through Parsed, which
 * parses once in its constructor and keeps the result code, the catalogue and the console lines
 * for later checks. The plural rule tests use PluralForms directly. Bad input must give
 * ERR_PARSE_ERROR with one message naming source and line, while a bad plural rule only warns and
 * falls back to n != 1.
 */
#include "engine/io/PoCatalogue.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

// Parses text into a fresh catalogue, keeping console output out of the test log.
struct Parsed {
    // The capture lives only as long as this constructor, so its lines are copied out before it
    // goes away.
    explicit Parsed(std::string_view text, std::string_view name = "t.po") {
        ConsoleCapture capture;
        err = catalogue.parse(text, name);
        console = capture.all();
    }
    // A failed lookup is a null pointer; turning it into a marker text lets the tests compare
    // plain strings and still tell a missing message from an empty one.
    std::string tr(std::string_view id, std::string_view ctx = {}) const {
        const std::string* s = catalogue.translate(id, ctx);
        return s ? *s : "<none>";
    }
    // The plural id is passed as an empty string, so these lookups depend on the msgid, the
    // context and n alone.
    std::string tr_n(std::string_view id, int64_t n, std::string_view ctx = {}) const {
        const std::string* s = catalogue.translate_plural(id, "", n, ctx);
        return s ? *s : "<none>";
    }
    PoCatalogue catalogue;
    Error err = FAILED;
    std::vector<std::string> console;
};

// One entry for each situation the first test checks. The blank line between the flags and Quit is
// deliberate: the fuzzy mark must still reach the next message. The #~ lines are an obsolete entry
// and count as comments.
const char* const SAMPLE = R"po(# Translator comment
msgid ""
msgstr ""
"Project-Id-Version: Lantrens\n"
"Language: zh-CN\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=1; plural=0;\n"

#. extracted comment
#: src/MainMenu/MainMenu.cpp:12
msgid "New Game"
msgstr "新游戏"

msgctxt "verb"
msgid "Load"
msgstr "读取"

msgctxt "noun"
msgid "Load"
msgstr "负载"

msgid "Load"
msgstr "加载"

msgid ""
"A long line "
"in two parts"
msgstr ""
"一行"
"两段"

#, fuzzy
msgid "Settings"
msgstr "设定"

#, c-format, fuzzy, no-wrap

msgid "Quit"
msgstr "退出"

msgid "Untranslated"
msgstr ""

#~ msgid "Old"
#~ msgstr "旧"

msgid "%d day"
msgid_plural "%d days"
msgstr[0] "%d 天"
)po";

} // namespace

TEST(PoCatalogue, ReadsHeaderContextsMultiLineStringsAndSkipsWhatIsNotTranslated) {
    Parsed p(SAMPLE);
    ASSERT_EQ(p.err, OK) << p.catalogue.error_text();
    EXPECT_TRUE(p.catalogue.is_loaded());
    // The header says zh-CN; the catalogue stores the normalised form.
    EXPECT_EQ(p.catalogue.locale(), "zh_CN");
    EXPECT_EQ(p.catalogue.plural_forms().count(), 1);
    EXPECT_EQ(p.tr("New Game"), "新游戏");
    EXPECT_EQ(p.tr("Load"), "加载");
    EXPECT_EQ(p.tr("Load", "verb"), "读取");
    EXPECT_EQ(p.tr("Load", "noun"), "负载");
    // A context must match exactly. There is no fallback from an unknown context to the message
    // without one.
    EXPECT_EQ(p.tr("New Game", "verb"), "<none>");
    EXPECT_EQ(p.tr("A long line in two parts"), "一行两段");
    EXPECT_EQ(p.tr("Settings"), "<none>"); // fuzzy
    EXPECT_EQ(p.tr("Quit"), "<none>");     // fuzzy among other flags
    EXPECT_EQ(p.tr("Untranslated"), "<none>");
    EXPECT_EQ(p.tr("Old"), "<none>");
    EXPECT_EQ(p.tr(""), "<none>"); // the header is not a message
    EXPECT_EQ(p.tr_n("%d day", 5), "%d 天");
    // The six are New Game, Load three times (verb, noun and no context), the long line and the
    // plural entry. The header, the fuzzy entries, the untranslated one and the obsolete one are
    // not counted.
    EXPECT_EQ(p.catalogue.size(), 6u);
}

TEST(PoCatalogue, PluralFormsOfRealLanguages) {
    struct Case {
        const char* header;
        int count;
        std::vector<std::pair<int64_t, int>> forms; // n -> form index
    };
    // The pairs sit on the edges of each rule. With the first three-form rule, 22 gives 1 because
    // 22%10 is 2 and 22%100 is at least 20, while 12 also ends in 2 but fails both range tests and
    // gives 2. With six forms, 102 gives 5 because 102%100 is 2, outside 3 to 10 and below 11.
    const Case cases[] = {
        {"nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {2, 0}, {100, 0}}},
        {"nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}}},
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         3,
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {112, 2}, {0, 2}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
         "2);",
         3,
         {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {111, 2}}},
        {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : "
         "5);",
         6,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        // Fields in another order and without a final ';'.
        {" plural = n>=2 ;nplurals = 2", 2, {{1, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        PluralForms rule;
        ASSERT_TRUE(rule.parse(c.header));
        EXPECT_EQ(rule.count(), c.count);
        for (auto [n, form] : c.forms)
            EXPECT_EQ(rule.index(n), form) << "n=" << n;
    }
}

TEST(PoCatalogue, PluralExpressionsFollowCPrecedenceAndNeverTrap) {
    struct Case {
        const char* expr;
        int64_t n;
        int64_t value;
    };
    // The value compared is the raw result of the expression, not a form index, so it may be
    // negative or above nplurals. Division and remainder by zero yield 0. INT64_MIN / -1 has no
    // representable result and is undefined in C++, so the evaluator has to handle it apart; here
    // it wraps back to INT64_MIN. For n = 1, the || case would give 0 if || were grouped first.
    const Case cases[] = {
        {"1 + 2 * 3", 0, 7},
        {"(1 + 2) * 3", 0, 9},
        {"10 - 4 - 3", 0, 3},
        {"n / 0", 5, 0},
        {"n % 0", 5, 0},
        {"7 / 2", 0, 3},
        {"-n", 4, -4},
        {"!n", 0, 1},
        {"!!n", 7, 1},
        {"n == 1 || n == 2 && 0", 1, 1}, // && binds tighter than ||
        {"n ? 0 ? 1 : 2 : 3", 1, 2},     // ?: nests to the right
        {"1 < 2 == 1", 0, 1},
        {"9223372036854775807 + 1 < 0", 0, 1}, // wraps instead of overflowing
        {"n / -1", INT64_MIN, INT64_MIN},
        {"n % -1", INT64_MIN, 0},
    };
    for (const Case& c : cases) {
        PluralForms rule;
        ASSERT_TRUE(rule.parse(std::string("nplurals=2; plural=") + c.expr + ";")) << c.expr;
        EXPECT_EQ(rule.evaluate(c.n), c.value) << c.expr;
    }
}

TEST(PoCatalogue, BadPluralFormsFallBackToTheEnglishRule) {
    // Both expressions are well formed, but one nests 5000 parentheses and the other chains 2001
    // operands. The parser must refuse them by size instead of recursing or growing without bound.
    const std::string deep = std::string(5000, '(') + "n" + std::string(5000, ')');
    std::string long_sum = "n";
    for (int i = 0; i < 2000; ++i)
        long_sum += "+n";
    // Besides plain syntax errors, this covers an operator and a variable name the grammar lacks,
    // a number beyond 64 bits, form counts of 0 and 1000, and headers with one of the two fields
    // missing.
    const std::string cases[] = {
        "nplurals=2; plural=n ==;",
        "nplurals=2; plural=((n);",
        "nplurals=2; plural=n & 1;",
        "nplurals=2; plural=m != 1;",
        "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=n 1;",
        "nplurals=2; plural=99999999999999999999;",
        "nplurals=0; plural=0;",
        "nplurals=x; plural=0;",
        "nplurals=1000; plural=0;",
        "nplurals=2;",
        "plural=0;",
        "garbage",
        "nplurals=2; plural=" + deep + ";",
        "nplurals=2; plural=" + long_sum + ";",
    };
    // A refused header still leaves a usable rule: two forms, where 1 selects form 0 and 2 selects
    // form 1.
    for (const std::string& header : cases) {
        SCOPED_TRACE(header.substr(0, 60));
        PluralForms rule;
        EXPECT_FALSE(rule.parse(header));
        EXPECT_EQ(rule.count(), 2);
        EXPECT_EQ(rule.index(1), 0);
        EXPECT_EQ(rule.index(2), 1);
    }
    // Through a catalogue the bad rule is a warning, not a failure.
    Parsed p("msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n +;\\n\"\n\n"
             "msgid \"apple\"\nmsgid_plural \"apples\"\nmsgstr[0] \"one\"\nmsgstr[1] \"many\"\n");
    ASSERT_EQ(p.err, OK);
    EXPECT_EQ(p.tr_n("apple", 1), "one");
    EXPECT_EQ(p.tr_n("apple", 3), "many");
    ASSERT_EQ(p.console.size(), 1u);
    EXPECT_NE(p.console[0].find("t.po:1: bad Plural-Forms"), std::string::npos) << p.console[0];
}

TEST(PoCatalogue, PluralMessagesPickTheirFormAndMissingFormsFallThrough) {
    // The string is raw, so the \n sequences in the header are decoded by the PO reader, not by
    // C++. The menu entry gives two of the three declared forms, which parsing accepts.
    Parsed p(R"po(msgid ""
msgstr "Language: pl\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgid "file"
msgid_plural "files"
msgstr[0] "plik"
msgstr[1] "pliki"
msgstr[2] "plików"

msgctxt "menu"
msgid "item"
msgid_plural "items"
msgstr[0] "pozycja"
msgstr[1] ""
)po");
    ASSERT_EQ(p.err, OK) << p.catalogue.error_text();
    EXPECT_EQ(p.catalogue.locale(), "pl");
    EXPECT_EQ(p.tr_n("file", 1), "plik");
    EXPECT_EQ(p.tr_n("file", 3), "pliki");
    EXPECT_EQ(p.tr_n("file", 5), "plików");
    // 22%10 is 2 and 22%100 is 22, so the rule picks form 1, the same as for 3.
    EXPECT_EQ(p.tr_n("file", 22), "pliki");
    // A lookup without a count on a plural message returns form 0.
    EXPECT_EQ(p.tr("file"), "plik");
    EXPECT_EQ(p.tr_n("item", 1, "menu"), "pozycja");
    EXPECT_EQ(p.tr_n("item", 2, "menu"), "<none>"); // empty form
    EXPECT_EQ(p.tr_n("item", 5, "menu"), "<none>"); // form not given
    EXPECT_EQ(p.tr_n("item", 1), "<none>");         // other context
}

TEST(PoCatalogue, DecodesEscapes) {
    struct Case {
        const char* literal;
        std::string decoded;
    };
    // The literals are raw strings, so the PO reader sees the backslashes. \101 is octal for 65,
    // the letter A, and \1234 splits into \123, which is S, and a plain 4. The bytes E4 B8 AD form
    // one UTF-8 character, and the z after them ends the hex run. The case with \0 needs an
    // explicit length, because a C string would stop at the NUL.
    const Case cases[] = {
        {R"(a\nb)", "a\nb"},
        {R"(\t\r\a\b\f\v)", "\t\r\a\b\f\v"},
        {R"(say \"hi\")", "say \"hi\""},
        {R"(back\\slash)", "back\\slash"},
        {R"(\'\?)", "'?"},
        {R"(\101\60\0x)", std::string("A0\0x", 4)},
        {R"(\1234)", "S4"}, // at most three octal digits
        {R"(\x41\x4a\xE4\xB8\xADz)", "AJ中z"},
        {R"(\x414)", "A4"}, // at most two hex digits
        {"中文", "中文"},
    };
    for (const Case& c : cases) {
        Parsed p(std::string("msgid \"k\"\nmsgstr \"") + c.literal + "\"\n");
        ASSERT_EQ(p.err, OK) << c.literal << ": " << p.catalogue.error_text();
        EXPECT_EQ(p.tr("k"), c.decoded) << c.literal;
    }
}

TEST(PoCatalogue, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", "x.po:2: unterminated string"},
        {"msgid \"a\"\nmsgstr \"b\\\"\n", "x.po:2: unterminated string"},
        {"msgid \"a\"\nmsgstr \"b\" junk\n", "x.po:2: unexpected text after the string"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "x.po:2: invalid escape sequence '\\q'"},
        {"msgid \"a\"\nmsgstr \"\\x\"\n", "x.po:2: \\x without hex digits"},
        {"msgid \"a\"\nmsgstr \"\\777\"\n", "x.po:2: octal escape out of range"},
        {"msgid a\nmsgstr \"b\"\n", "x.po:1: expected a quoted string after msgid"},
        {"\n\nmsgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", "x.po:3: msgid without msgstr"},
        {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", "x.po:1: msgid without msgstr"},
        {"msgid \"a\"\n", "x.po:1: msgid without msgstr"},
        {"msgctxt \"c\"\n", "x.po:1: msgctxt without msgid"},
        {"msgstr \"b\"\n", "x.po:1: msgstr without msgid"},
        {"\"text\"\n", "x.po:1: string without a keyword"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "x.po:3: duplicate msgstr"},
        {"msgid \"a\"\nmsgctxt \"c\"\nmsgstr \"b\"\n", "x.po:2: msgctxt after msgid"},
        {"msgid \"a\"\nmsgstr[0] \"b\"\n", "x.po:2: msgstr[0] without msgid_plural"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n",
         "x.po:3: msgstr after msgid_plural (expected msgstr[0])"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\n",
         "x.po:3: msgstr[1] out of order (expected msgstr[0])"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[x] \"b\"\n", "x.po:3: bad plural form index 'msgstr[x]'"},
        {"msgid_plural \"as\"\n", "x.po:1: msgid_plural without msgid"},
        {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
         "x.po:4: duplicate message definition (first at line 1)"},
        {"msgid \"\"\nmsgstr \"\"\n\nmsgid \"\"\nmsgstr \"\"\n",
         "x.po:4: duplicate header (first at line 1)"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgfoo \"c\"\n", "x.po:3: unknown keyword 'msgfoo'"},
        {"msgid \"a\"\n= \"c\"\n", "x.po:2: unexpected text '= \"c\"'"},
        {"msgid \"a\"\nmsgstr \"\xff\"\n", "x.po:2: invalid UTF-8"},
        {"msgid \"a\"\nmsgstr \"\xed\xa0\x80\"\n", "x.po:2: invalid UTF-8"}, // a surrogate
        {std::string("msgid \"a\"\nmsgstr \"b\0\"\n", 20), "x.po:2: NUL byte in text"},
    };
    for (const Case& c : cases) {
        Parsed p(c.text, "x.po");
        EXPECT_EQ(p.err, ERR_PARSE_ERROR) << c.text;
        EXPECT_EQ(p.catalogue.error_text(), c.error) << c.text;
        EXPECT_FALSE(p.catalogue.is_loaded());
        // Parsing stops at the first error, so one console line appears, made of the error text
        // behind a fixed prefix.
        ASSERT_EQ(p.console.size(), 1u);
        EXPECT_EQ(p.console[0], "[Translation] " + c.error);
    }
}

TEST(PoCatalogue, AFailedReadKeepsWhatWasLoaded) {
    PoCatalogue catalogue;
    ConsoleCapture capture;
    ASSERT_EQ(catalogue.parse("msgid \"a\"\nmsgstr \"b\"\n", "one.po"), OK);
    // The second text breaks on its msgstr, after c was already read. Nothing of it may show up,
    // so a parse has to finish before it replaces the old messages, locale and source name.
    EXPECT_EQ(catalogue.parse("msgid \"c\"\nmsgstr \"d\n", "two.po"), ERR_PARSE_ERROR);
    EXPECT_TRUE(catalogue.is_loaded());
    EXPECT_EQ(catalogue.source_name(), "one.po");
    ASSERT_NE(catalogue.translate("a"), nullptr);
    EXPECT_EQ(*catalogue.translate("a"), "b");
    EXPECT_EQ(catalogue.translate("c"), nullptr);
}

TEST(PoCatalogue, AcceptsWindowsLineEndingsAByteOrderMarkAndIndentation) {
    // The text opens with the UTF-8 byte order mark. Two strings on one line join just like
    // strings on separate lines, so the id is ab. The last entry follows without a blank line, so
    // a new msgid must end the entry before it.
    Parsed p("\xEF\xBB\xBFmsgid \"\"\r\nmsgstr \"Language: de_DE.UTF-8\\n\"\r\n\r\n"
             "  msgid \"a\"  \"b\"\r\n\tmsgstr \"c\"\r\n"
             "msgid \"no blank line between\"\r\nmsgstr \"d\"\r\n");
    ASSERT_EQ(p.err, OK) << p.catalogue.error_text();
    EXPECT_EQ(p.catalogue.locale(), "de_DE");
    EXPECT_EQ(p.tr("ab"), "c");
    EXPECT_EQ(p.tr("no blank line between"), "d");
}

TEST(PoCatalogue, HostileInputFailsCleanly) {
    // The literal is split after \x7f because E is a hex digit and would be swallowed by the
    // escape. The length of 12 keeps the zero bytes.
    const std::string binary("\x7f"
                             "ELF\x02\x01\x01\0\0\0\0\0",
                             12);
    const std::string truncated = "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"c";
    const std::string one_huge_line = "msgid \"" + std::string(4 << 20, 'a');
    // An odd number of backslashes makes 50000 escaped pairs and leaves one at the very end, where
    // the decoder must not read past the text.
    const std::string backslashes = "msgid \"a\"\nmsgstr \"" + std::string(100001, '\\');
    for (const std::string* text : {&binary, &truncated, &one_huge_line, &backslashes}) {
        Parsed p(*text);
        EXPECT_EQ(p.err, ERR_PARSE_ERROR);
        EXPECT_FALSE(p.catalogue.is_loaded());
    }
}

// Guards against work that grows with the square of the input: 20000 separate messages, then one
// message of 50000 pieces of 10 characters, 500000 in all. The long message brings the count to
// 20001.
TEST(PoCatalogue, ReadsLargeCataloguesAndLongContinuations) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "msgid \"key" + std::to_string(i) + "\"\nmsgstr \"value" + std::to_string(i) + "\"\n\n";
    text += "msgid \"long\"\nmsgstr \"\"\n";
    for (int i = 0; i < 50000; ++i)
        text += "\"0123456789\"\n";
    Parsed p(text);
    ASSERT_EQ(p.err, OK) << p.catalogue.error_text();
    EXPECT_EQ(p.catalogue.size(), 20001u);
    EXPECT_EQ(p.tr("key19999"), "value19999");
    EXPECT_EQ(p.tr("long").size(), 500000u);
}

TEST(PoCatalogue, NormalizesLocaleNames) {
    // Language goes to lower case, region to upper case and a four-letter script to title case,
    // joined by underscores. Surrounding spaces, an encoding after a dot and a modifier after @
    // are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "zh_CN"}, {"zh_cn", "zh_CN"},           {"EN-us", "en_US"},
        {"en", "en"},       {" de_DE ", "de_DE"},         {"de_DE.UTF-8", "de_DE"},
        {"sr@latin", "sr"}, {"zh-hant-tw", "zh_Hant_TW"}, {"es-419", "es_419"},
        {"", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(PoCatalogue::normalize_locale(in), out) << in;
}

TEST(PoCatalogue, LoadsFilesAndReportsMissingOnes) {
    PoCatalogue catalogue;
    ConsoleCapture capture;
    const std::string dir = std::string(LANTRENS_TEST_FIXTURES) + "/engine/io/fixtures/localization/";
    ASSERT_EQ(catalogue.load(dir + "de.po"), OK) << catalogue.error_text();
    EXPECT_EQ(catalogue.locale(), "de_DE");
    EXPECT_EQ(catalogue.source_name(), dir + "de.po");
    // Neither this failure nor the broken file below may disturb the German catalogue, which the
    // final locale check confirms. error_text, in contrast, describes the latest failure.
    EXPECT_EQ(catalogue.load(dir + "missing.po"), ERR_FILE_CANT_OPEN);
    EXPECT_TRUE(capture.contains("missing.po: cannot open the file"));
    EXPECT_EQ(catalogue.load(dir + "broken.po"), ERR_PARSE_ERROR);
    EXPECT_EQ(catalogue.error_text(), dir + "broken.po:4: unterminated string");
    EXPECT_EQ(catalogue.locale(), "de_DE");
}
