#include "VN/VNDebugPanel.h"

#include "Main/Main.h"
#include "StoryMachine/FFNode.h"
#include "VN/VNScreen.h"
#include "VNMediaHarness.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

namespace {

const char* HARBOUR = "$ red with fade\n@play_music song_a\n@play_sound rain\n@play_sound gulls\nOne.\n"
                      "@stop_sound\n$ green with dissolve\n@play_music song_b\nTwo.\nThree.\n"
                      "+ Stay\n\tStaying.\n+ Go\n\tGoing.\n";

class VNDebugPanelTest : public VNMediaHarness {
protected:
    void SetUp() override {
        VNMediaHarness::SetUp();
        add_songs({"song_a", "song_b"});
        write_story("harbour", HARBOUR);
        diagnostics = tree.get_root()->create_child<eng::Label>("Diagnostics");
        diagnostics->set_visible(false);
        panel = tree.get_root()->create_child<VNDebugPanel>(*bg, *diagnostics, story, audio);
    }
    std::string field(const char* name) const { return panel->get_field(name); }
    // A click on the button, through the pointer as a developer makes it.
    void press(const char* button) {
        eng::Gui::of(&tree)->update_layout();
        const eng::Rect2 r = panel->get_button(button)->get_global_rect();
        for (bool down : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
            e.set_button(eng::InputEvent::LEFT);
            e.set_position({r.position.x + r.size.x / 2, r.position.y + r.size.y / 2});
            e.set_pressed(down);
            tree.push_input(e);
            ASSERT_TRUE(e.is_handled()) << button;
        }
    }

    eng::Label* diagnostics = nullptr;
    VNDebugPanel* panel = nullptr;
};

TEST_F(VNDebugPanelTest, ShowsWhereTheStoryIsAndWhatIsShownAndHeard) {
    tree.step(FRAME);
    EXPECT_EQ(field("Event"), "none");
    EXPECT_EQ(field("Song"), "none");

    ASSERT_TRUE(story->start_from_event_name("harbour"));
    tree.step(FRAME);
    EXPECT_EQ(field("Event"), "harbour");
    const FFNode* line = story->get_current_node();
    EXPECT_EQ(field("Node"), "FFDialog " + line->path.str() + " (line " + std::to_string(line->src_ln) + ")");
    EXPECT_EQ(field("Pictures"), "From black\nTo red");
    EXPECT_EQ(field("Transition"), "fade");
    EXPECT_EQ(field("Song"), "song_a");
    EXPECT_EQ(field("Sounds"), "rain, gulls");

    bg->speed_up_transition();
    tree.step(FRAME);
    EXPECT_EQ(field("Transition"), "none") << "its end is shown";

    story->forward_to_pause();
    tree.step(FRAME);
    EXPECT_EQ(field("Pictures"), "From red\nTo green");
    EXPECT_EQ(field("Transition"), "dissolve");
    EXPECT_EQ(field("Song"), "song_b");
    EXPECT_EQ(field("Sounds"), "none");
}

TEST_F(VNDebugPanelTest, RebuildsItsTextsOnlyAfterAChangeAndOnlyWhileShown) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    tree.step(FRAME);
    const int after_start = panel->get_refresh_count();
    run(0.1);
    bg->speed_up_transition();
    tree.step(FRAME);
    EXPECT_EQ(panel->get_refresh_count(), after_start + 1) << "the transition's end, nothing per frame";

    story->forward_to_pause();
    tree.step(FRAME);
    EXPECT_EQ(panel->get_refresh_count(), after_start + 2) << "one rebuild for all the nodes of a step";

    panel->hide();
    story->forward_to_pause();
    run(1);
    EXPECT_EQ(panel->get_refresh_count(), after_start + 2) << "hidden";
    panel->show();
    EXPECT_EQ(panel->get_refresh_count(), after_start + 3) << "brought up to date when shown";
    EXPECT_EQ(field("Node").rfind("FFDialog", 0), 0u) << field("Node");
}

TEST_F(VNDebugPanelTest, ButtonsWalkToTheMenuBackToThePauseAndToggleTheDiagnostics) {
    ASSERT_TRUE(story->start_from_event_name("harbour"));
    press("ToChoice");
    ASSERT_NE(story->get_current_node(), nullptr);
    EXPECT_EQ(story->get_current_node()->kind(), FFNode::Kind::CHOICE);
    tree.step(FRAME);
    EXPECT_EQ(field("Node").rfind("FFChoice", 0), 0u) << field("Node");

    press("ToPause");
    tree.step(FRAME);
    EXPECT_EQ(story->get_current_node()->kind(), FFNode::Kind::DIALOG);
    EXPECT_EQ(field("Song"), "song_b");

    press("Diagnostics");
    EXPECT_TRUE(diagnostics->is_visible());
    press("Diagnostics");
    EXPECT_FALSE(diagnostics->is_visible());
}

#ifndef NDEBUG
TEST(VNDebugPanelScreen, TheDebuggerKeyShowsAndHidesThePanelOfDebugBuilds) {
    TempUserDirs dirs;
    eng::SceneTree tree;
    Main* main = tree.get_root()->add_child(std::make_unique<Main>(dirs.root() + "/main_scene_arguments"));
    Story* story = tree.get_root()->create_child<Story>();
    auto* vn = tree.get_root()->create_child<VNScreen>(ScreenContext{.main = main, .story = story});
    vn->open();
    ASSERT_NE(vn->get_debug_panel(), nullptr);
    EXPECT_FALSE(vn->get_debug_panel()->is_visible()) << "hidden at start";
    for (bool shown : {true, false}) {
        eng::InputEvent key("open_vn_debugger", true);
        tree.push_input(key);
        EXPECT_EQ(vn->get_debug_panel()->is_visible(), shown);
    }
}
#endif

} // namespace
