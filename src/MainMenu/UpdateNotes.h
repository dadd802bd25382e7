#pragma once

#include "engine/ui/Popup.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class CheckButton;
class Tween;
} // namespace eng
class GameSettings;
class Persistent;
class RichTextLabelTr;

// What changed in this version, in any loaded language: the notes' text, a row of language buttons
// (pressing one shows the notes in it and makes it the game's language) and "do not show again". open()
// pops the notes up on the next frame unless the player ticked the box for this version; popup() shows
// them whatever the box says. They fade in (exclusive meanwhile) and fade out.
class UpdateNotes : public eng::Popup {
    ENG_CLASS(UpdateNotes, eng::Popup)
public:
    static constexpr const char* TEXT_KEY = "UPDATE_NOTES";
    static constexpr const char* SECTION = "UpdateNotes";
    static constexpr const char* KEY = "do_not_show_again";
    static constexpr double FADE_SECONDS = 0.3;

    UpdateNotes(GameSettings* settings, Persistent* store, std::vector<std::string> locales,
                std::string locale);

    void open();
    void popup_notes();
    void close_notes();
    // Shown (or fading in); false once it starts fading out.
    bool is_showing() const { return showing_; }
    bool is_fading() const;
    RichTextLabelTr* get_text() const { return text_; }
    eng::CheckButton* get_do_not_show_again() const { return do_not_show_; }
    eng::Button* get_language_button(const std::string& locale) const;
    void on_locale_changed(const std::string& locale);

    void cancel() override;

private:
    GameSettings* settings_;
    Persistent* store_;
    RichTextLabelTr* text_;
    eng::Control* language_box_;
    eng::CheckButton* do_not_show_;
    bool showing_ = false;
    std::shared_ptr<eng::Tween> tween_;
};
