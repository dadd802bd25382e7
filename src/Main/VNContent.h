#pragma once

#include "Main/ScreenContent.h"
#include "StoryMachine/StoryListener.h"
#include "engine/core/Variant.h"

#include "engine/gfx/Texture.h"

#include <memory>
#include <string>
#include <string_view>

class FileLoader;
class Main;
class Story;

namespace eng {
class BoxContainer;
class Label;
class TextureCache;
} // namespace eng

// The visual-novel screen's content until the real one exists: a story listener that shows the dialog
// line (speaker and message) in a panel at the bottom and a menu's options as buttons. A click, the
// forward keys or the gamepad's A go on; the wheel, Backspace or rollback go back; cancel opens the game
// menu.
class VNContent : public ScreenContent, public StoryListener<VNContent> {
    ENG_CLASS(VNContent, ScreenContent)
public:
    static constexpr double PICTURE_FADE_TIME = 0.5;

    VNContent();
    ~VNContent() override;

    // The story's picture fills the screen behind the textbox, fading in over the one before.
    void queue_transition(std::string_view current_cg, std::string_view cg_name,
                          std::string_view transition) override;
    void dialog(const Speaker& speaker, const std::string& name, const std::string& message) override;
    void choice(const std::vector<std::string>& messages) override;
    void excute_story_node(const FFNode& node, bool obverse) override;

    const std::string& get_speaker_name() const { return speaker_name_; }
    const std::string& get_message() const { return message_; }
    // The options of the menu shown, empty while none is.
    const eng::StringArray& get_menu() const { return menu_; }
    // The picture's name, empty while none is shown.
    const std::string& get_picture() const { return picture_; }

protected:
    void on_enter_tree() override;
    void on_gui_input(eng::InputEvent& event) override;
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    // Forward, rollback and cancel; true when the event was one of them.
    bool handle(eng::InputEvent& event);
    // Whether the player's input is the screen's now (shown, open, no transition, no game menu).
    bool takes_input() const;
    void show_menu();
    Main* get_main_node() const;
    Story* get_story() const;
    // The picture's texture through the catalogue; nullptr headless or when it cannot be had.
    eng::TextureRef load_picture(const std::string& name);

    std::string speaker_name_;
    std::string message_;
    eng::StringArray menu_;
    std::string picture_;
    std::unique_ptr<FileLoader> catalogue_;
    std::unique_ptr<eng::TextureCache> textures_;
    eng::Control* pictures_;
    eng::Label* speaker_label_;
    eng::Label* message_label_;
    eng::BoxContainer* options_;
};
