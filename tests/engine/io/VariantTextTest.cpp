/*
 * Checks the text form of Variant values in both directions: values go through to_text and parse
 * and must come back the same, fixed pairs pin the notation, and a table of bad texts pins the
 * error messages. Most comparisons go through expect_same, which compares texts, so it also sees
 * the order of dictionary entries and can compare NaN. The nesting limit MAX_DEPTH is tried from
 * both sides, at the last depth accepted and one beyond it.
 */
#include "engine/io/VariantText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

// The typed text tells int from real and keeps every byte, so equal texts mean the same value.
void expect_same(const Variant& a, const Variant& b) {
    EXPECT_EQ(VariantText::to_text(a), VariantText::to_text(b));
}

// The empty array is already one level, so the loop starts at 1: depth 1 gives [] and depth 3
// gives [[[]]].
Variant nested_arrays(int depth) {
    Variant v = Array{};
    for (int i = 1; i < depth; ++i)
        v = Array{v};
    return v;
}

} // namespace

TEST(VariantText, EveryKindReadsBackUnchanged) {
    // The zero byte is added as a char, because a literal would end there. The pieces are also
    // split so that a hex escape does not swallow the next letter: "\x80end" would read the e as a
    // hex digit. The last piece is not valid UTF-8: a lone 0xff, a lead byte 0xc3 followed by '(',
    // and an encoded surrogate.
    const std::string nasty = std::string("q\"b\\s/n\nt\tr\rb\bf\fnul") + '\0' + "\x01\x1f\x7f" + "é中😀" +
                              "\xff\xc3(\xed\xa0\x80" + "end";
    // Keys need not be strings. The keys 1 and 1.0 differ in type alone, so the text has to keep
    // the two notations apart.
    Dictionary mixed_keys;
    mixed_keys.set("key", 1);
    mixed_keys.set(1, "x");
    mixed_keys.set(1.0, "real one");
    mixed_keys.set(Array{1, "a"}, Dictionary{{"in", true}});
    mixed_keys.set(NodePath("a/b"), nullptr);
    const std::vector<Variant> cases = {
        Variant(),
        true,
        false,
        0,
        -1,
        INT64_MAX,
        INT64_MIN,
        0.0,
        -0.0,
        1.0,
        0.1,
        -0.5,
        1e-300,
        5e-324,
        1e300,
        1.7976931348623157e308,
        123456789.125,
        HUGE_VAL,
        -HUGE_VAL,
        "",
        nasty,
        Array{},
        Array{1, "a", Array{2, Array{Array{}}}, Dictionary{}},
        Variant(mixed_keys),
        StringArray{},
        StringArray{"a", "b,\"c\")", nasty},
        NodePath(""),
        NodePath("/root/Main/%Unique:prop"),
        Color{1.0, 0.0, 0.25, 0.5},
        Color{0.1, 2.5, -1.0, 1.0},
        Vector2{0.1, -1e10},
        nested_arrays(VariantText::MAX_DEPTH),
    };
    for (const Variant& v : cases) {
        const std::string text = VariantText::to_text(v);
        SCOPED_TRACE(text);
        // The value stays on one line even when a string in it holds a line break, which must be
        // written as an escape.
        EXPECT_EQ(text.find('\n'), std::string::npos);
        Variant back;
        std::string error;
        ASSERT_EQ(VariantText::parse(text, back, &error), OK) << error;
        expect_same(v, back);
        // Needed besides the text check: if to_text dropped a detail, the value read back would
        // give the same shortened text and expect_same would pass.
        EXPECT_EQ(v, back);
    }
}

TEST(VariantText, NanReadsBackAsNan) {
    Variant back;
    // NaN is unequal to itself as a double, so it is tested by isnan here and kept out of the
    // table above.
    ASSERT_EQ(VariantText::parse(VariantText::to_text(std::nan("")), back), OK);
    EXPECT_TRUE(back.is_real() && std::isnan(back.as_real()));
}

TEST(VariantText, NotationOfEachKind) {
    struct Case {
        Variant value;
        const char* text;
    };
    const Case cases[] = {
        {1.0, "1.0"},
        {1e300, "1e+300"},
        {100.0, "100.0"},
        {-HUGE_VAL, "-inf"},
        {"a\"\\\n\x01é", R"("a\"\\\n\u0001é")"},
        {Array{1, "a", Array{2}}, R"([1, "a", [2]])"},
        {Dictionary{{"key", 1.5}, {1, "x"}}, R"({"key": 1.5, 1: "x"})"},
        {StringArray{"a", "b"}, R"(PackedStringArray("a", "b"))"},
        {NodePath("a/b"), R"(NodePath("a/b"))"},
        {Color{1, 0, 0, 1}, "Color(1.0, 0.0, 0.0, 1.0)"},
        {Vector2{1, 2.5}, "Vector2(1.0, 2.5)"},
        {std::string("\xff"), R"("\xff")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VariantText::to_text(c.value), c.text);
}

TEST(VariantText, ReaderAcceptsLooserText) {
    struct Case {
        const char* text;
        Variant value;
    };
    const Case cases[] = {
        {"[\n  1,\n  {\"a\":\n 2}\n]", Array{1, Dictionary{{"a", 2}}}},
        {"+5", 5},
        {".5", 0.5},
        {"1E3", 1000.0},
        {"Color(1, 0, 0)", Color{1, 0, 0, 1}},
        {"Vector2 ( 1 , 2 )", Vector2{1, 2}},
        {R"("\u00e9\ud83d\ude00\/")", "é😀/"},
        {R"({"a": 1, "b": 2, "a": 3})", Dictionary{{"a", 3}, {"b", 2}}},
    };
    for (const Case& c : cases) {
        Variant back;
        std::string error;
        ASSERT_EQ(VariantText::parse(c.text, back, &error), OK) << c.text << ": " << error;
        expect_same(back, c.value);
    }
}

TEST(VariantText, BadValuesAreErrorsWithTheirLine) {
    struct Case {
        std::string text;
        // The whole message, starting with the line, counted from 1.
        const char* error;
    };
    const Case cases[] = {
        {"\"abc", "1: unterminated string"},
        {"[1,\n\"abc\n]", "2: unterminated string"},
        {"[1, 2", "1: unterminated array"},
        {"{\"a\" 1}", "1: expected ':' after dictionary key, found '1'"},
        {"9223372036854775808", "1: integer out of range"},
        {"-9223372036854775809", "1: integer out of range"},
        {"1e999", "1: real out of range"},
        {std::string(100000, '9'), "1: integer out of range"},
        {"12abc", "1: malformed number"},
        {"1.2.3", "1: malformed number"},
        {"-", "1: malformed number"},
        {"\"\\q\"", "1: unknown escape \\q"},
        {"\"\\ud800\"", "1: unpaired surrogate in \\u escape"},
        {"\"\\u12\"", "1: \\u needs four hex digits"},
        {"\"a\tb\x01\"", "1: control character byte 0x01 in string"},
        {std::string("\"a\0b\"", 5), "1: control character byte 0x00 in string"},
        {"\"\xc3\x28\"", "1: invalid UTF-8"},
        {"[1]\n\n\xff", "3: invalid UTF-8"},
        {"Foo(1)", "1: unknown word 'Foo'"},
        {"Color(1, \"x\", 0)", "1: Color takes numbers"},
        {"Vector2(1)", "1: Vector2 takes 2 numbers"},
        {"PackedStringArray(1)", "1: PackedStringArray takes strings"},
        {"NodePath(\"a\"", "1: unterminated NodePath("},
        {"[1] 2", "1: unexpected text after the value"},
        {std::string(VariantText::MAX_DEPTH + 1, '['), "1: values nested deeper than 256"},
        {std::string(1000000, '{'), "1: values nested deeper than 256"},
        {"", "1: unexpected end of text"},
    };
    for (const Case& c : cases) {
        Variant back;
        std::string error;
        // Some texts are up to a million bytes long, so a failure shows only the first 40.
        EXPECT_EQ(VariantText::parse(c.text, back, &error), ERR_PARSE_ERROR) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
}

TEST(VariantText, DepthCheckMatchesTheReader) {
    EXPECT_TRUE(VariantText::within_depth(nested_arrays(VariantText::MAX_DEPTH)));
    EXPECT_FALSE(VariantText::within_depth(nested_arrays(VariantText::MAX_DEPTH + 1)));
    Variant back;
    // to_text writes a value that is too deep without refusing it, and only the reader rejects the
    // text. Code that must read its output back has to ask within_depth first.
    EXPECT_EQ(VariantText::parse(VariantText::to_text(nested_arrays(VariantText::MAX_DEPTH + 1)), back),
              ERR_PARSE_ERROR);
}

TEST(VariantText, LargeDictionaryWithRepeatedKeysKeepsFirstPlaceAndLastValue) {
    // Past the small-dictionary path the reader deduplicates with a hash; it must agree with set().
    std::string text = "{";
    Dictionary expected;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100; ++i) {
            // Each pass writes an int key and an array key holding the same number as a real: i =
            // 5 gives "5: 5, [5.0]: 0" in the first round and "5: 1005, [5.0]: 1" in the second.
            // The second round repeats all 200 keys, so it must replace values without adding
            // entries.
            text += fmt::format("{}: {}, [{}.0]: {}, ", i, round * 1000 + i, i, round);
            expected.set(i, round * 1000 + i);
            expected.set(Array{static_cast<double>(i)}, round);
        }
    }
    text += "nan: 1, nan: 2}";
    // NaN is the awkward key, since it does not equal itself. The expected dictionary gets the
    // same calls in the same order, so the reader has to treat the repeat just as set() does.
    expected.set(std::nan(""), 1);
    expected.set(std::nan(""), 2);
    Variant back;
    ASSERT_EQ(VariantText::parse(text, back), OK);
    expect_same(back, expected);
}
