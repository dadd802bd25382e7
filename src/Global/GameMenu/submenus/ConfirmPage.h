#pragma once

namespace eng {
class Button;
class Control;
} // namespace eng
class GameSettings;
class RichTextLabelTr;

// The look the menu's confirmation pages share: the question, an optional translated rich text below
// it, and Yes and No (No does nothing: the player goes on to another tab).
class ConfirmPage {
public:
    // The rich text of info_key (nullptr when there is none).
    static RichTextLabelTr* build(eng::Control& page, const char* question, const char* info_key,
                                  GameSettings* settings);
    static eng::Button* yes_button(const eng::Control& page);
    static eng::Button* no_button(const eng::Control& page);
};
