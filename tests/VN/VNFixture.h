#pragma once

#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/ChoiceButton.h"
#include "VN/ChoiceMenu.h"
#include "VN/Textbox.h"
#include "VN/TransitionPlayer.h"
#include "VN/VNScreen.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A story runner and a visual-novel screen in one tree, stories from text, time by hand. A test that
// gives the screen more services sets them in context before SetUp.
class VNFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override {
        translations.set_locale("en_US", false);
        story = tree.get_root()->create_child<Story>();
        story->set_translation_server(&translations);
        context.story = story;
        vn = tree.get_root()->create_child<VNScreen>(context);
        vn->open();
        frame();
    }

    void play(const std::string& text) {
        FFParser parser;
        std::shared_ptr<FFEvent> event(parser.to_event(text, "scene.flfl").event.release());
        ASSERT_TRUE(event) << text;
        ASSERT_TRUE(story->start_from_event(event, true));
        frame();
    }
    void frame() {
        tree.step(FRAME);
        eng::Gui::of(&tree)->update_layout();
    }
    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            frame();
    }
    void press(const char* action, bool pressed = true) {
        eng::InputEvent e(action, pressed);
        tree.push_input(e);
    }
    Textbox& box() const { return *vn->get_textbox(); }
    std::string message() const { return box().get_message(); }

    eng::TranslationServer translations;
    eng::SceneTree tree;
    Story* story = nullptr;
    ScreenContext context;
    VNScreen* vn = nullptr;
};
