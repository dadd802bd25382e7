/*
 * Checks small helpers one by one with tables of input and expected result: changes of naming
 * style, descriptors for arguments, merging of dictionaries and the placing of a popup beside a
 * rectangle. The descriptors are plain dictionaries, so their keys, their order and the kind of
 * each value are compared as well as the content.
 */
#include "Global/Utils/G.h"
#include "SimLogic/Time/GTime.h"

#include <gtest/gtest.h>

namespace {

// The converters share one signature, so a plain function pointer lets a single table cover them;
// fn_name is there for the failure message.
struct NamingCase {
    std::string (*fn)(std::string_view);
    const char* fn_name;
    const char* in;
    const char* out;
};

TEST(G, NamingStyles) {
    // For snake2camel an underscore vanishes and raises the letter after it, so _a gives A, a__b
    // gives aB and a trailing one leaves nothing. camel2snake sets an underscore before a digit, a
    // space or a character beyond ASCII just as before a capital, but not at the start: Track2
    // gives track_2.
    const NamingCase cases[] = {
        {G::snake2camel, "snake2camel", "day_period", "dayPeriod"},
        {G::snake2camel, "snake2camel", "_a", "A"},
        {G::snake2camel, "snake2camel", "a__b", "aB"},
        {G::snake2camel, "snake2camel", "a_", "a"},
        {G::snake2camel, "snake2camel", "Already", "Already"},
        {G::snake2camel, "snake2camel", "", ""},
        {G::camel2snake, "camel2snake", "MusicVolume", "music_volume"},
        {G::camel2snake, "camel2snake", "AllowBackgroundMusic", "allow_background_music"},
        {G::camel2snake, "camel2snake", "Track2", "track_2"},
        {G::camel2snake, "camel2snake", "a b", "a_ b"},
        {G::camel2snake, "camel2snake", "", ""},
        // A character beyond ASCII is kept whole, never split into bytes.
        {G::camel2snake, "camel2snake", "A\xE4\xB8\xAD", "a_\xE4\xB8\xAD"},
        {G::snake2pascal, "snake2pascal", "day_period", "DayPeriod"},
        {G::snake2pascal, "snake2pascal", "", ""},
        {G::macrol2pascal, "macrol2pascal", "FORENOON", "Forenoon"},
        {G::macrol2pascal, "macrol2pascal", "LATE_NIGHT", "LateNight"},
        {G::macrol2pascal, "macrol2pascal", "LOCATION_EPISODE", "LocationEpisode"},
    };
    for (const NamingCase& c : cases)
        EXPECT_EQ(c.fn(c.in), c.out) << c.fn_name << "(\"" << c.in << "\")";
}

TEST(G, ArgDefaultsFollowTheType) {
    struct Case {
        G::ArgType type;
        eng::Variant expected;
    };
    const Case cases[] = {
        {G::TYPE_BOOL, false},
        {G::TYPE_INT, 0},
        {G::TYPE_REAL, 0.0},
        {G::TYPE_STRING, ""},
        {G::TYPE_INT_ARRAY, eng::Array{0}},
        {G::TYPE_STRING_ARRAY, eng::StringArray{""}},
        {G::TYPE_ARRAY, eng::Variant()},
    };
    for (const Case& c : cases) {
        eng::Dictionary d = G::Arg("x", c.type);
        EXPECT_EQ(d.get("default"), c.expected) << G::type_name(c.type);
        // The kind is compared separately, so that a 0 in place of false or 0.0 cannot slip
        // through if the values compare equal.
        EXPECT_EQ(d.get("default").type(), c.expected.type()) << G::type_name(c.type);
    }
    // A given default stays, whatever the type.
    EXPECT_EQ(G::Arg("x", G::TYPE_INT, "text").get("default"), eng::Variant("text"));
    eng::Dictionary d = G::Arg("value", G::TYPE_INT, 1);
    EXPECT_EQ(d.keys(), (eng::Array{"name", "type", "default", "hint", "hint_string"}));
    EXPECT_EQ(d.get("name"), eng::Variant("value"));
    EXPECT_EQ(d.get("hint"), eng::Variant(0));
    EXPECT_EQ(d.get("hint_string"), eng::Variant(""));
}

TEST(G, SimNodeAndEnumDescriptors) {
    eng::Dictionary node = G::ArgSimNode("event", "Event");
    EXPECT_EQ(node.get("type").as_int(), G::TYPE_STRING);
    EXPECT_TRUE(node.get("default").is_node_path());
    EXPECT_EQ(node.get("hint").as_int(), 38);
    EXPECT_EQ(node.get("node_type"), eng::Variant("Event"));

    eng::Dictionary nodes = G::ArgSimNodes("events", "Event");
    EXPECT_EQ(nodes.get("type").as_int(), G::TYPE_ARRAY);
    // A list descriptor holds one empty element as its default, not an empty list, which shows
    // what kind its elements have.
    EXPECT_EQ(nodes.get("default"), eng::Variant(eng::Array{eng::NodePath()}));

    eng::Dictionary list = G::ArgIntEnums("dayperiod", GTime::day_period_enum());
    EXPECT_EQ(list.get("type").as_int(), G::TYPE_ARRAY);
    EXPECT_EQ(list.get("default"), eng::Variant(eng::Array{0}));
    EXPECT_EQ(list.get("hint_string"), eng::Variant("2/3:FORENOON:0,AFTERNOON:1,EVENING:2,NIGHT:3"));
    EXPECT_EQ(list.get("enum_dict"), eng::Variant(GTime::day_period_enum()));

    eng::Dictionary one = G::ArgIntEnum("period", GTime::day_period_enum());
    EXPECT_EQ(one.get("type").as_int(), G::TYPE_INT);
    EXPECT_EQ(one.get("default"), eng::Variant(0));
    // The single and the list form describe the same enum with the same text and differ in type
    // and default.
    EXPECT_EQ(one.get("hint_string"), list.get("hint_string"));
}

TEST(G, MergeReplacesAndAppends) {
    eng::Dictionary target{{"a", 1}, {"b", 2}};
    // b exists in both and takes the new value 3, while c is added after the keys already there.
    G::merge(target, eng::Dictionary{{"b", 3}, {"c", 4}});
    EXPECT_EQ(target, (eng::Dictionary{{"a", 1}, {"b", 3}, {"c", 4}}));
}

TEST(G, PopupNearRect) {
    const G::Rect2 rect{{100, 200}, {50, 20}};
    const eng::Vector2 popup{30, 40};
    struct Case {
        G::Corner rect_corner, popup_corner;
        eng::Vector2 expected;
    };
    const Case cases[] = {
        {G::CORNER_TOP_LEFT, G::CORNER_TOP_LEFT, {100, 200}},
        {G::CORNER_BOTTOM_LEFT, G::CORNER_TOP_LEFT, {100, 220}},
        {G::CORNER_BOTTOM_RIGHT, G::CORNER_TOP_RIGHT, {120, 220}},
        // Above the rectangle, starting at its right edge.
        {G::CORNER_TOP_RIGHT, G::CORNER_BOTTOM_LEFT, {150, 160}},
        // Above the rectangle, ending at its right edge.
        {G::CORNER_TOP_RIGHT, G::CORNER_BOTTOM_RIGHT, {120, 160}},
    };
    for (const Case& c : cases) {
        // The popup's chosen corner is laid on the rectangle's chosen corner, and the result is
        // the popup's top left. The rectangle's bottom right is at 150, 220; with the top right
        // corner of a popup 30 wide placed there, it starts at 120, 220.
        eng::Vector2 p = G::popup_near_rect(popup, rect, c.rect_corner, c.popup_corner);
        EXPECT_EQ(p, c.expected) << c.rect_corner << "/" << c.popup_corner << " gave " << p.x << "," << p.y;
    }
}

} // namespace
