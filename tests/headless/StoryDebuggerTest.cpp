// The story debugger of debug builds on the whole game: its rows are the story's nodes, it follows the
// runner, and picking a row moves the runner there.
#include "StoryMachine/Debugger/StoryDebugger.h"
#include "Main/Game.h"
#include "Main/Main.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

namespace {

TEST(StoryDebugger, FollowsTheRunnerAndMovesItToThePickedNode) {
    TempUserDirs dirs;
    eng::ConsoleCapture console;
    std::vector<std::string> errors;
    std::unique_ptr<Game> game = started_game(errors);
    ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
    for (int i = 0; i < 240; ++i)
        game->frame(1.0 / 60);
    auto* debugger = game->get_main()->get_node_as<StoryDebugger>("StoryDebugger");
    ASSERT_NE(debugger, nullptr);
    EXPECT_FALSE(debugger->is_visible());
    eng::InputEvent toggle("toggle_story_debugger", true);
    game->get_input().parse_input_event(toggle);
    EXPECT_TRUE(debugger->is_visible());

    game->get_main()->new_game();
    game->frame(1.0 / 60);
    Story& story = *game->get_story();
    ASSERT_TRUE(story.is_running());
    // One row per line of the story, its branches' and checks' lines included.
    size_t lines = 0;
    std::vector<const FFEvent*> todo{story.get_current_root().get()};
    while (!todo.empty()) {
        const FFEvent* event = todo.back();
        todo.pop_back();
        lines += event->lines.size();
        for (const auto& child : event->events)
            todo.push_back(child.get());
    }
    EXPECT_EQ(debugger->get_item_count(), lines);
    EXPECT_EQ(debugger->get_selected(), story.get_current_node()->path.str());
    story.forward_to_pause();
    EXPECT_EQ(debugger->get_selected(), story.get_current_node()->path.str());
    EXPECT_TRUE(debugger->get_item(debugger->get_selected())->is_pressed());

    // Picking a later dialog line puts the runner there.
    const std::string target = story.get_current_root()->name.str() + ":12";
    eng::Button* row = debugger->get_item(target);
    ASSERT_NE(row, nullptr);
    row->pressed.emit();
    ASSERT_TRUE(story.is_running());
    const FFNode* now = story.get_current_node();
    EXPECT_GE(now->src_ln, story.get_current_root()->get_node("12")->src_ln);
    EXPECT_TRUE(now->should_pause(true) || now->kind() == FFNode::Kind::CHOICE);
    EXPECT_EQ(debugger->get_selected(), now->path.str());
}

} // namespace
