/*
 * Checks that Variant values turn into JSON text and back, and that records reach a log file one
 * per line. The parse tests compare the Variant that Json::parse fills in, with one round trip
 * through stringify, and expect a failed parse to leave that output alone. The writer test works
 * on a real temporary file, so its open, append, close and read steps depend on their order.
 */
#include "engine/io/Json.h"
#include "engine/io/Files.h"
#include "engine/io/JsonLinesWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

using namespace eng;

TEST(Json, StringifyEveryKind) {
    Dictionary d;
    d.set("b", 1);
    // JSON has no NaN or infinity, so both come out as null. 1.0 keeps its decimal point, which
    // lets it parse back as a real.
    d.set("a", Array{1.0, 0.5, std::nan(""), HUGE_VAL, nullptr, true});
    d.set(3, NodePath("%A"));
    // Alpha 0.5 scales to 127.5 and is written as hex 80, which is 128.
    d.set("c", Color{1, 0, 0, 0.5});
    d.set("v", Vector2{1, 2});
    d.set("s", StringArray{"x", "\"q\"\n\x01\xff"});
    d.set("e", Dictionary{});
    EXPECT_EQ(Json::stringify(d), R"({"b":1,"a":[1.0,0.5,null,null,null,true],"3":"%A","c":"#ff000080",)"
                                  R"("v":[1.0,2.0],"s":["x","\"q\"\n\u0001)"
                                  "\xEF\xBF\xBD"
                                  R"("],"e":{}})");
    // The third argument sorts the keys: b was inserted first, yet a is printed first.
    EXPECT_EQ(Json::stringify(Dictionary{{"b", 1}, {"a", Array{2}}}, 2, true),
              "{\n  \"a\": [\n    2\n  ],\n  \"b\": 1\n}");
    EXPECT_EQ(Json::stringify(1e300), "1e+300");
}

TEST(Json, ParseKeepsOrderAndKinds) {
    Variant v;
    std::string error;
    // The repeated z keeps its first position but takes its last value. 18446744073709551615 is
    // 2^64 - 1, too big for a signed 64-bit integer, so it arrives as a real.
    ASSERT_EQ(
        Json::parse(R"({"z": 1, "a": [1.0, 2, -3, 18446744073709551615, "é"], "z": {"k": null}})", v, &error),
        OK)
        << error;
    ASSERT_TRUE(v.is_dictionary());
    const Dictionary& d = v.dictionary();
    EXPECT_EQ(d.keys(), (Array{"z", "a"}));
    EXPECT_TRUE(d.get("z").is_dictionary());
    const Array a = d.get("a").as_array();
    EXPECT_TRUE(a[0].is_real());
    EXPECT_TRUE(a[1].is_int());
    EXPECT_EQ(a[2], Variant(-3));
    EXPECT_TRUE(a[3].is_real());
    EXPECT_EQ(a[4], Variant("é"));
    // Round trip through our own text.
    Variant back;
    ASSERT_EQ(Json::parse(Json::stringify(v), back), OK);
    EXPECT_EQ(Json::stringify(back), Json::stringify(v));
}

TEST(Json, BadTextIsAnError) {
    // The 100000 open brackets must end in a parse error, not in an exhausted stack.
    const std::string cases[] = {"", "{", "[1,]", "{\"a\" 1}", "\"\xff\"", std::string(100000, '['), "1 2"};
    for (const std::string& text : cases) {
        Variant v = "kept";
        std::string error;
        EXPECT_EQ(Json::parse(text, v, &error), ERR_PARSE_ERROR) << text.substr(0, 20);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(v, Variant("kept"));
    }
}

TEST(Json, LargeObjectWithRepeatedKeys) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    text += "\"k5\": \"last\"}";
    Variant v;
    ASSERT_EQ(Json::parse(text, v), OK);
    EXPECT_EQ(v.dictionary().size(), 100u);
    EXPECT_EQ(v.dictionary().keys()[5], Variant("k5"));
    EXPECT_EQ(v.dictionary().get("k5"), Variant("last"));
}

TEST(JsonLinesWriter, AppendsOneLinePerRecord) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("jsonl_" + std::to_string(::getpid()) + ".log")).string();
    // Opening appends, so lines left by an earlier run would break the exact comparison below.
    std::filesystem::remove(path);
    {
        // This writer is never closed by hand; leaving the scope has to release the file with both
        // lines in it.
        JsonLinesWriter w;
        EXPECT_EQ(w.append(Dictionary{{"x", 1}}), ERR_FILE_CANT_WRITE);
        ASSERT_EQ(w.open(path), OK);
        ASSERT_EQ(w.append(Dictionary{{"level", 1}, {"message", "a\nb"}}), OK);
        ASSERT_EQ(w.append(Dictionary{{"level", 3}}), OK);
    }
    JsonLinesWriter again;
    ASSERT_EQ(again.open(path), OK);
    ASSERT_EQ(again.append(Array{}), OK);
    again.close();
    std::string text;
    ASSERT_EQ(Files::read_all(path, text), OK);
    EXPECT_EQ(text, "{\"level\":1,\"message\":\"a\\nb\"}\n{\"level\":3}\n[]\n");
    std::filesystem::remove(path);
    EXPECT_NE(JsonLinesWriter().open("/nonexistent/dir/x.log"), OK);
}
