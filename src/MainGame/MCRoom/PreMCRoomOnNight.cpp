/*
 * Builds a small panel with one line of text and one button, and passes the button's press on as
 * its own pressed signal. It neither hides itself nor changes the time; that is left to whoever
 * listens.
 */
#include "MainGame/MCRoom/PreMCRoomOnNight.h"

#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

constexpr double PROMPT_WIDTH = 880;

} // namespace

PreMCRoomOnNight::PreMCRoomOnNight() : PanelContainer("PreMCRoomOnNight") {
    // Looks as every panel does (the theme knows the engine's type, not this one).
    set_theme_type_variation("PanelContainer");
    set_custom_minimum_size({PROMPT_WIDTH, 0});
    auto* column = create_child<eng::BoxContainer>("Column", true);
    auto* text = column->create_child<eng::Label>("Text", "Night has fallen over the harbour.");
    text->set_auto_translate(true);
    text->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    button_ = column->create_child<eng::Button>("GoHome", "Go home");
    button_->set_auto_translate(true);
    button_->set_focus_mode(FocusMode::ALL);
    button_->set_h_size_flags(SIZE_SHRINK_CENTER);
    connect(button_->pressed, [this] { pressed.emit(); });
}

// The focus is taken here rather than in the constructor, where the button is not yet in a tree.
void PreMCRoomOnNight::on_ready() {
    button_->grab_focus();
}
