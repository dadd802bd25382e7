/*
 * Sends signals through a Log and checks the lines a LogList built on it shows. Entries are
 * numbered from 0 as they arrive and listed newest first, and a module's filter button hides or
 * shows its entries.
 */
#include "Global/Log/LogList.h"

#include "Global/Log/Log.h"
#include "Global/Log/LogModuleColor.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

namespace {

TEST(LogList, ShowsRelayedReportsNewestFirstInTheirModulesColoursWithFilters) {
    TempUserDirs dirs;
    eng::SceneTree tree;
    Log* log = tree.get_root()->create_child<Log>(dirs.root());
    LogList* list = tree.get_root()->create_child<LogList>(*log);
    EXPECT_FALSE(list->is_visible()) << "hidden at start";

    log->log_signal("Story", "event_started", {eng::Variant("ec_1")});
    log->log_signal("Sim", "time_passed", {eng::Variant(1), eng::Variant(2)});
    log->log_signal("Story", "event_ended", {eng::Variant("ec_1")});
    EXPECT_EQ(list->get_shown(),
              (std::vector<std::string>{"  2 Story.event_ended(ec_1)", "  1 Sim.time_passed(1, 2)",
                                        "  0 Story.event_started(ec_1)"}));
    // Entry 1 of three is the Sim one, counted from either end.
    EXPECT_EQ(list->get_entry(1)->get_modulate(), LogModuleColor::of("Sim"));

    ASSERT_NE(list->get_filter("Story"), nullptr);
    EXPECT_TRUE(list->get_filter("Story")->is_pressed()) << "a filter is on when made";
    // Releasing the button hides entries without dropping them: pressed again, it brings back both
    // earlier Story lines and the one that came meanwhile, 4 with Sim's.
    list->get_filter("Story")->set_pressed(false);
    EXPECT_EQ(list->get_shown(), (std::vector<std::string>{"  1 Sim.time_passed(1, 2)"}));
    log->log_signal("Story", "event_starting");
    EXPECT_EQ(list->get_shown().size(), 1u) << "a new entry of a filtered module stays hidden";
    list->get_filter("Story")->set_pressed(true);
    EXPECT_EQ(list->get_shown().size(), 4u);

    // Clearing also starts the numbering again, so the next entry is 0 and not 4.
    list->clear();
    EXPECT_TRUE(list->get_shown().empty());
    log->log_signal("Main", "screen_entered", {eng::Variant("VN")});
    EXPECT_EQ(list->get_shown(), (std::vector<std::string>{"  0 Main.screen_entered(VN)"}));
}

} // namespace
