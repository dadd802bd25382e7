/*
 * Flattens the screen into nested dictionaries of flags, numbers and text. The same keys are
 * written whatever is on screen: a missing popup or a hidden name box gives empty strings or
 * false, so a check can compare values without first asking whether a key exists. The textbox,
 * menu, background and backlog are dereferenced without a null test, so the screen must have
 * created them, the textbox included, before this is called.
 */
#include "VN/VNState.h"

#include "MainGame/Tools/ChangeNamePopup.h"
#include "VN/BG.h"
#include "VN/Backlog.h"
#include "VN/ChoiceButton.h"
#include "VN/ChoiceContainer.h"
#include "VN/ChoiceMenu.h"
#include "VN/Textbox.h"
#include "VN/TransitionPlayer.h"
#include "VN/VNScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineEdit.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

std::string hex(eng::Color c) {
    // Clamping keeps each channel at two digits: 1.2 * 255 would be 306, three hex digits. For
    // example 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

} // namespace

eng::Dictionary VNState::of(const VNScreen& vn) {
    eng::Dictionary s;
    s["open"] = vn.is_open();
    s["forwardable"] = vn.forwardable;
    s["skipping"] = vn.is_skipping();
    s["transitioning"] = vn.is_transitioning();
    // The indicator as shown, translated ("" when none).
    s["indicator"] = vn.get_indicator_text();

    const Textbox& box = *vn.get_textbox();
    eng::Dictionary t;
    t["open"] = box.is_open();
    t["moving"] = box.is_moving();
    t["message"] = box.get_message();
    // A hidden name box reports no name, even if the textbox still holds one.
    t["name"] = box.is_name_box_shown() ? box.get_shown_name() : std::string();
    t["visible_characters"] = static_cast<int64_t>(box.get_visible_characters());
    t["revealing"] = box.is_message_animating();
    t["keep_close_after_transition"] = box.keep_close_after_transition;
    t["event_name"] = box.get_event_name();
    t["event_label"] = box.get_event_label();
    t["continue_mark"] = box.is_continue_mark_shown();
    t["high_contrast"] = box.is_high_contrast();
    t["text_scale"] = box.get_text_scale();
    t["name_accent"] = box.is_name_box_shown() ? hex(box.get_name_accent()) : std::string();
    s["textbox"] = t;

    eng::Array buttons;
    for (const ChoiceButton* b : vn.get_choice_menu()->get_buttons())
        buttons.push_back(b->get_text());
    eng::Dictionary menu;
    menu["buttons"] = buttons;
    // The options drawn lit: focused or under the pointer.
    eng::Array lit;
    // Focus and pointer can rest on different buttons, so more than one option may be listed.
    for (const ChoiceButton* b : vn.get_choice_menu()->get_buttons())
        if (b->get_button()->has_focus() || b->get_button()->is_hovered())
            lit.push_back(b->get_text());
    menu["lit"] = lit;
    menu["container"] = vn.get_choice_container()->is_visible();
    s["menu"] = menu;

    const ChangeNamePopup* popup = vn.get_name_popup();
    eng::Dictionary p;
    p["title"] = popup ? popup->get_title() : std::string();
    p["text"] = popup ? popup->get_field()->get_text() : std::string();
    p["question"] = popup ? popup->get_question() : std::string();
    p["hint"] = popup ? popup->get_hint() : std::string();
    p["hint_warning"] = popup && popup->is_hint_warning();
    s["popup"] = p;

    s["transition"] = vn.get_bg()->get_transition_player().get_current_transition();

    const Backlog& backlog = *vn.get_backlog();
    eng::Dictionary b;
    b["enabled"] = vn.is_backlog_enabled();
    b["open"] = backlog.is_open();
    b["lines"] = static_cast<int64_t>(backlog.get_line_count());
    // The focused line serves as an index into get_lines(), so a negative value must be ruled out
    // before the lookup; a closed backlog reports no focused message either.
    const int focused = backlog.get_focused_line();
    b["focused"] = backlog.is_open() && focused >= 0 ? backlog.get_lines()[focused].message : std::string();
    b["jumped_to"] = backlog.get_jumped_to();
    s["backlog"] = b;
    return s;
}
