/*
 * Checks how identifiers made of UID, a type and ten digits, joined by dashes, are created, taken
 * apart and judged.
 */
#include "Global/UID.h"

#include <gtest/gtest.h>

TEST(UID, CreateGivesAValidIdentifierOfItsType) {
    std::string uid = UID::create("Event");
    EXPECT_TRUE(UID::is_uid(uid));
    EXPECT_TRUE(UID::is_valid(uid)) << uid;
    EXPECT_EQ(UID::get_type_str(uid), "Event");
    EXPECT_EQ(UID::get_id_str(uid).size(), 10u);
}

TEST(UID, Validity) {
    // is_uid is content with the right beginning, so nine digits, an empty type or a space in it
    // fail only is_valid.
    struct Case {
        const char* text;
        bool is_uid;
        bool valid;
    } cases[] = {
        {"UID-Event-1700000000", true, true},
        {"UID-Event-170000000", true, false}, // nine digits
        {"UID-Event-17000000000", true, false},
        {"UID--1700000000", true, false},
        {"UID-Ev ent-1700000000", true, false},
        {"uid-Event-1700000000", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UID::is_uid(c.text), c.is_uid) << c.text;
        EXPECT_EQ(UID::is_valid(c.text), c.valid) << c.text;
    }
    // Text with too few dashes gives an empty part, not an error.
    EXPECT_EQ(UID::get_type_str("nodash"), "");
    EXPECT_EQ(UID::get_id_str("UID-x"), "");
}
