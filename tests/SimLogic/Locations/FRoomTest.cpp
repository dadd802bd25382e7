/*
 * Checks that a room's visibility follows its display conditions. Setting the source parses it
 * into display_preconds, and update_visibility() then evaluates them, so a change in the
 * simulation shows only after that call.
 */
#include "SimLogic/Locations/FRoom.h"

#include "SimLogic/SimFixture.h"
#include "engine/core/Console.h"

namespace {

using FRoomTest = SimFixture;

TEST_F(FRoomTest, ARoomIsVisibleWhileItsDisplayPrecondsHold) {
    auto* room = tree.get_root()->create_child<FRoom>("Room2");
    room->update_visibility();
    EXPECT_TRUE(room->visible) << "no conditions: visible";
    ASSERT_TRUE(room->set_display_preconds_source("has_seen d3_1\nhas_seen e2"));
    EXPECT_EQ(room->display_preconds.size(), 2u);
    room->update_visibility();
    EXPECT_FALSE(room->visible);
    event("d3_1")->seen = true;
    room->update_visibility();
    EXPECT_FALSE(room->visible) << "every condition must hold";
    event("e2")->seen = true;
    room->update_visibility();
    EXPECT_TRUE(room->visible);

    // The capture has to exist before the refused call, or the message would not be caught.
    eng::ConsoleCapture console;
    EXPECT_FALSE(room->set_display_preconds_source("no_such_function 1"));
    EXPECT_TRUE(console.contains("[FRoom] Room2: display preconditions refused:"));
    EXPECT_EQ(room->display_preconds_source, "has_seen d3_1\nhas_seen e2")
        << "a refused source changes nothing";
    room->update_visibility();
    EXPECT_TRUE(room->visible);

    // This room is never added to a tree. The conditions that hold for the room above leave it
    // hidden.
    FRoom outside;
    outside.display_preconds = room->display_preconds;
    outside.update_visibility();
    EXPECT_FALSE(outside.visible);
}

} // namespace
