/*
 * Checks a store of sections, keys and typed values that is written as text, read back, and saved
 * plain or encrypted. Most tests compare to_text() before and after, since it covers names, values
 * and order in one string. Reading is all or nothing: a text or file that fails leaves the earlier
 * content in place. Encrypted files add outcomes of their own, telling a file of another kind from
 * a damaged one and from one that opens but does not parse.
 */
#include "engine/io/IniFile.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/VariantText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace eng;

namespace {

// Used for sealing and opening alike; the case of a wrong password passes a different string.
constexpr const char* PASS = "tivaro";

// Gives each test an empty folder, named after the test and the process so that parallel runs do
// not meet.
class IniFileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("ini_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    // Lasts for the whole test, because failing loads report their errors to the console.
    ConsoleCapture console_;
};

// Two sections with a string, an integer, a real and an array of paths, so a round trip covers
// several value types.
IniFile sample() {
    IniFile f;
    f.set_value("meta", "name", "New Save");
    f.set_value("meta", "version", 100);
    f.set_value("Club", "members_paths", Array{NodePath("%A"), NodePath("%B")});
    f.set_value("Club", "fame", 2.5);
    return f;
}

} // namespace

TEST(IniFile, LayoutOfTheText) {
    // A blank line follows each header and separates sections, but none comes before the first or
    // after the last. Keys stand in the order they were set, not sorted.
    EXPECT_EQ(sample().to_text(), "[meta]\n\nname=\"New Save\"\nversion=100\n\n"
                                  "[Club]\n\nmembers_paths=[NodePath(\"%A\"), NodePath(\"%B\")]\nfame=2.5\n");
    EXPECT_EQ(IniFile().to_text(), "");
}

TEST(IniFile, KeepsOrderOfFirstSetThroughTextAndBack) {
    IniFile f;
    f.set_value("z", "b", 1);
    f.set_value("a", "x", 1);
    f.set_value("z", "a", 2);
    f.set_value("z", "b", 3);    // replaced in place
    // The names run down from k19 to k0, so sorting them would show as a different order.
    for (int i = 0; i < 20; ++i) // past the size where a section gets an index
        f.set_value("a", fmt::format("k{}", 19 - i), i);
    // k5 already exists, so this changes its value and neither its place nor the number of keys.
    f.set_value("a", "k5", "again");
    IniFile g;
    ASSERT_EQ(g.parse(f.to_text()), OK);
    EXPECT_EQ(g.get_sections(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(g.get_section_keys("z"), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(g.get_value("z", "b"), Variant(3));
    // The key x and the twenty numbered ones.
    EXPECT_EQ(g.get_section_keys("a").size(), 21u);
    EXPECT_EQ(g.get_section_keys("a")[1], "k19");
    EXPECT_EQ(g.get_value("a", "k5"), Variant("again"));
    EXPECT_EQ(g.get_section("z"), (Dictionary{{"b", 3}, {"a", 2}}));
    EXPECT_EQ(g.to_text(), f.to_text());
}

TEST(IniFile, NilErasesAndEmptiedSectionsDisappear) {
    IniFile f = sample();
    // A null pointer becomes a nil value, so this erases the key just as the empty Variant does
    // below.
    f.set_value("meta", "name", nullptr);
    EXPECT_FALSE(f.has_section_key("meta", "name"));
    EXPECT_EQ(f.get_value("meta", "name", "fallback"), Variant("fallback"));
    f.set_value("meta", "version", Variant());
    // version was the last key, and a section does not outlive its keys.
    EXPECT_FALSE(f.has_section("meta"));
    EXPECT_EQ(f.get_sections(), (std::vector<std::string>{"Club"}));
    f.erase_section_key("Club", "fame");
    // Erasing a key that is not there does nothing, and the other key of the section stays.
    f.erase_section_key("Club", "missing");
    EXPECT_TRUE(f.has_section_key("Club", "members_paths"));
    f.erase_section("Club");
    EXPECT_TRUE(f.get_sections().empty());
    IniFile g = sample();
    g.clear();
    EXPECT_EQ(g.to_text(), "");
}

TEST(IniFile, NamesAreCaseSensitive) {
    IniFile f;
    f.set_value("S", "k", 1);
    f.set_value("s", "K", 2);
    EXPECT_EQ(f.get_value("S", "k"), Variant(1));
    EXPECT_FALSE(f.has_section_key("S", "K"));
    EXPECT_EQ(f.get_sections().size(), 2u);
}

TEST(IniFile, NamesThatTheTextCannotHoldAreRefused) {
    ConsoleCapture console;
    IniFile f;
    // A closing bracket or a line break would end the header early, and the byte 0xff never occurs
    // in UTF-8.
    const char* bad_sections[] = {"a]b", "a\nb", "a\rb", "\xff"};
    for (const char* s : bad_sections)
        f.set_value(s, "k", 1);
    // Each would read back as something else: a key ends at the first "=", a leading "[" starts a
    // header, and blanks around a key are trimmed. The last one is the first half of a two-byte
    // character.
    const char* bad_keys[] = {"", "a=b", "[a", "a\nb", " a", "a ", "a\tb", "\xc3"};
    for (const char* k : bad_keys)
        f.set_value("s", k, 1);
    // An empty array is one level already, so wrapping it MAX_DEPTH times ends one level past the
    // limit.
    Variant deep = Array{};
    for (int i = 0; i < VariantText::MAX_DEPTH; ++i)
        deep = Array{deep};
    f.set_value("s", "deep", deep);
    EXPECT_TRUE(f.get_sections().empty());
    // One error for each refused call: 4 sections, 8 keys and the value that is too deep.
    EXPECT_EQ(console.errors().size(), 4u + 8u + 1u);
    // What is allowed reads back.
    const char* good[] = {"a[b", "with space", "#;!", "中文", "x]"};
    for (const char* k : good)
        f.set_value(" [odd section ", k, k);
    // An empty section name is allowed, unlike an empty key.
    f.set_value("", "key", 1);
    IniFile g;
    ASSERT_EQ(g.parse(f.to_text()), OK) << g.get_error_message();
    EXPECT_EQ(g.to_text(), f.to_text());
    EXPECT_EQ(g.get_value(" [odd section ", "x]"), Variant("x]"));
}

TEST(IniFile, ParsesHandWrittenText) {
    IniFile f;
    // Holds what an editor or a person may leave: a byte order mark, mixed line ends, blanks
    // around names and values, an array over several lines, a key set to null later, an empty
    // section and a section that appears twice.
    const char* text = "\xEF\xBB\xBF[settings]\r\n"
                       "  MusicVolume = 50.0  \r\n"
                       "; not a comment=1\n"
                       "list=[1,\n  2,\n  3]\n"
                       "gone=1\ngone=null\n"
                       "[empty]\n"
                       "[settings]\n"
                       "Locale=\"zh_CN\"\n";
    ASSERT_EQ(f.parse(text), OK) << f.get_error_message();
    // The second "[settings]" continues the first, and "[empty]" leaves nothing because it has no
    // keys.
    EXPECT_EQ(f.get_sections(), (std::vector<std::string>{"settings"}));
    // A semicolon does not start a comment, so that line is a key like the others, while "gone"
    // was erased by its null.
    EXPECT_EQ(f.get_section_keys("settings"),
              (std::vector<std::string>{"MusicVolume", "; not a comment", "list", "Locale"}));
    EXPECT_EQ(f.get_value("settings", "list"), Variant(Array{1, 2, 3}));
    // The decimal point makes the value a real although it is a whole number.
    EXPECT_TRUE(f.get_value("settings", "MusicVolume").is_real());
}

TEST(IniFile, ParseErrorsNameTheSourceAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"[a]\n\nk=\"abc\n", "save.lntsav:3: unterminated string"},
        {"[a]\nk=1\n[b", "save.lntsav:3: unterminated section header"},
        {"[a] x\n", "save.lntsav:1: unexpected text after the section header"},
        {"[a\x01]\n", "save.lntsav:1: invalid section name"},
        {"[a]\n\nnovalue\n", "save.lntsav:3: expected '=' after the key"},
        {"[a]\n =1\n", "save.lntsav:2: empty key"},
        {"[a]\nk\x01=1\n", "save.lntsav:2: invalid key"},
        {"k=1\n", "save.lntsav:1: key outside of a section"},
        {"[a]\nk=\n", "save.lntsav:2: missing value"},
        {"[a]\nk=", "save.lntsav:2: missing value"},
        {"[a]\nk=1 2\n", "save.lntsav:2: unexpected text after the value"},
        {"[a]\nk=[1,\n2,\n", "save.lntsav:2: unterminated array"},
        {"[a]\nk=[1,\n2,\nj=3\n", "save.lntsav:4: unknown word 'j'"},
        {"[a]\nk=99999999999999999999\n", "save.lntsav:2: integer out of range"},
        {"[a]\n\n\nk=\"\xff\"\n", "save.lntsav:4: invalid UTF-8"},
        {std::string("[a]\nk=1\n\0\0\0", 11), "save.lntsav:3: expected '=' after the key"},
        {"[a]\nk=" + std::string(300, '[') + "\n", "save.lntsav:2: values nested deeper than 256"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an earlier message cannot satisfy the check.
        ConsoleCapture console;
        IniFile f = sample();
        const std::string before = f.to_text();
        EXPECT_EQ(f.parse(c.text, "save.lntsav"), ERR_PARSE_ERROR) << c.message;
        EXPECT_EQ(f.get_error_message(), c.message);
        // The expected number is read from the message itself: stoi starts after the first colon
        // and stops at the second.
        EXPECT_EQ(f.get_error_line(), std::stoi(c.message.substr(c.message.find(':') + 1)));
        EXPECT_TRUE(console.contains("[IniFile] " + c.message));
        EXPECT_EQ(f.to_text(), before) << "a failed parse must leave the content unchanged";
    }
}

TEST(IniFile, HugeLineIsAnErrorInLinearTime) {
    IniFile f;
    ConsoleCapture console;
    // 100 MiB of one unclosed string. A parser that went over the text again for each character
    // would not finish in a reasonable time.
    std::string text = "[a]\nk=\"" + std::string(100u << 20, 'x');
    EXPECT_EQ(f.parse(text), ERR_PARSE_ERROR);
    EXPECT_EQ(f.get_error_message(), "<text>:2: unterminated string");
    // The closing quote replaces the last x, which is why the value is one character shorter than
    // the run of x.
    text.back() = '"';
    text += "\n";
    ASSERT_EQ(f.parse(text), OK);
    EXPECT_EQ(f.get_value("a", "k").str().size(), (100u << 20) - 1);
}

TEST_F(IniFileFiles, SaveAndLoad) {
    IniFile f = sample();
    ASSERT_EQ(f.save(path("Save1.lntsav")), OK);
    IniFile g;
    ASSERT_EQ(g.load(path("Save1.lntsav")), OK);
    EXPECT_EQ(g.to_text(), f.to_text());
    // A failed load leaves the content as it was, which the next line checks.
    EXPECT_EQ(g.load(path("missing")), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(g.to_text(), f.to_text());
}

TEST_F(IniFileFiles, EncryptedOutcomes) {
    IniFile f = sample();
    const std::string store = path("Persistent");
    ASSERT_EQ(f.save_encrypted_pass(store, PASS), OK);
    std::string raw;
    ASSERT_EQ(Files::read_all(store, raw), OK);
    // The stored bytes must not show a value in plain text.
    EXPECT_EQ(raw.find("New Save"), std::string::npos);

    IniFile g;
    ASSERT_EQ(g.load_encrypted_pass(store, PASS), OK);
    EXPECT_EQ(g.to_text(), f.to_text());

    // A wrong password gives the same code as damage to the file.
    EXPECT_EQ(IniFile().load_encrypted_pass(store, "other"), ERR_FILE_CORRUPT);
    EXPECT_EQ(IniFile().load_encrypted_pass(path("none"), PASS), ERR_FILE_NOT_FOUND);

    // One bit is flipped in each copy: twice within the first 24 bytes, which hold magic, version
    // and salt, once behind the nonce that follows them, and once in the last byte.
    for (size_t at : {size_t(8), size_t(20), size_t(50), raw.size() - 1}) {
        std::string damaged = raw;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        ASSERT_EQ(Files::write_atomic(path("damaged"), damaged), OK);
        EXPECT_EQ(IniFile().load_encrypted_pass(path("damaged"), PASS), ERR_FILE_CORRUPT) << at;
    }
    // 30 bytes end inside the nonce, which runs from byte 24 to byte 48.
    ASSERT_EQ(Files::write_atomic(path("short"), raw.substr(0, 30)), OK);
    EXPECT_EQ(IniFile().load_encrypted_pass(path("short"), PASS), ERR_FILE_CORRUPT);

    ASSERT_EQ(f.save(path("plain")), OK);
    IniFile h;
    // Plain text lacks the container's magic, so it is told apart from a damaged container. An
    // empty file is treated the same way.
    EXPECT_EQ(h.load_encrypted_pass(path("plain"), PASS), ERR_FILE_UNRECOGNIZED);
    ASSERT_EQ(Files::write_atomic(path("empty"), ""), OK);
    EXPECT_EQ(h.load_encrypted_pass(path("empty"), PASS), ERR_FILE_UNRECOGNIZED);
    EXPECT_EQ(h.load(path("plain")), OK);
}

TEST_F(IniFileFiles, EncryptedTextThatDoesNotParse) {
    IniFile f;
    ASSERT_EQ(f.parse("[a]\nk=1\n"), OK);
    // Seal a broken text by hand: a valid container around it.
    std::string sealed;
    // Saving writes only complete text, so the unclosed string has to be sealed directly.
    ASSERT_EQ(EncryptedText::seal("[a]\nk=\"", PASS, EncryptedText::random_salt(), sealed), OK);
    ASSERT_EQ(Files::write_atomic(path("bad"), sealed), OK);
    // The container opens with the right password, so the fault is one of the text and not of the
    // file.
    EXPECT_EQ(f.load_encrypted_pass(path("bad"), PASS), ERR_PARSE_ERROR);
    EXPECT_EQ(f.get_value("a", "k"), Variant(1));
}

TEST_F(IniFileFiles, LaterSavesReuseTheLoadedSalt) {
    IniFile f = sample();
    ASSERT_EQ(f.save_encrypted_pass(path("a"), PASS), OK);
    IniFile g;
    ASSERT_EQ(g.load_encrypted_pass(path("a"), PASS), OK);
    // The content changes between the two saves, and the salt must stay all the same.
    g.set_value("meta", "name", "changed");
    ASSERT_EQ(g.save_encrypted_pass(path("b"), PASS), OK);
    std::string a, b;
    ASSERT_EQ(Files::read_all(path("a"), a), OK);
    ASSERT_EQ(Files::read_all(path("b"), b), OK);
    // The two files are compared by position: 24 bytes of header, then 24 bytes of nonce. With
    // password and salt unchanged, only a new nonce keeps two writes from being encrypted alike.
    EXPECT_EQ(a.substr(0, 24), b.substr(0, 24)) << "same magic, version and salt";
    EXPECT_NE(a.substr(24, 24), b.substr(24, 24)) << "a fresh nonce for every write";
}
