/*
 * Builds a veil with a framed panel on it and fades the whole in and out. Entering the tree plays
 * "open"; the button, a click on the veil and the cancel action all lead to play("close"), whose
 * last step emits `closed` and frees the popup. play is where the tween is started and stopped,
 * and closing_ keeps a second close from restarting the fade.
 */
#include "MainGame/Controls/PanelPopup.h"

#include "engine/core/Easing.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"

PanelPopup::PanelPopup(std::string name, std::string title_key, Size size) : Control(std::move(name)) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    eng::Control* frame = nullptr;
    if (size == Size::COMPACT) {
        frame = create_child<eng::CenterContainer>("Centre");
    } else {
        frame = create_child<eng::MarginContainer>("Margins");
        frame->set_theme_type_variation("GameMenuMarginsWide");
    }
    frame->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // The frame covers the whole popup, so it has to let the mouse through; otherwise clicks
    // beside the panel would not reach on_gui_input.
    frame->set_mouse_filter(MouseFilter::IGNORE);
    panel_ = frame->create_child<eng::PanelContainer>("Panel");
    if (size == Size::COMPACT)
        panel_->set_custom_minimum_size({COMPACT_WIDTH, 0});
    body_ = panel_->create_child<eng::BoxContainer>("Column", true);

    auto* header = body_->create_child<eng::BoxContainer>("Header", false);
    auto* title = header->create_child<eng::Label>("Title", std::move(title_key));
    title->set_auto_translate(true);
    title->set_theme_type_variation("Heading");
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    close_ = header->create_child<eng::Button>("Close", "Panels-Close");
    close_->set_auto_translate(true);
    connect(close_->pressed, [this] { play("close"); });
}

void PanelPopup::on_enter_tree() {
    Control::on_enter_tree();
    // The cancel action arrives through on_unhandled_input, which needs this switched on.
    set_process_unhandled_input(true);
    play("open");
}

eng::Control* PanelPopup::first_focus() const {
    return close_;
}

void PanelPopup::play(std::string_view animation) {
    const bool open = animation == "open";
    // Unknown names are ignored, and so is "close" while a close is running. "open" passes even
    // then and turns the close round: killing the tween also drops its final callback, so the
    // popup is not freed.
    if (!open && (animation != "close" || closing_))
        return;
    closing_ = !open;
    if (tween_)
        tween_->kill();
    // Outside a tree there is no animation and no `closed`. The next entry plays "open", which
    // also resets closing_.
    if (!is_inside_tree())
        return;
    // Calm motion: a fade with the panel rising a little, eased out.
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this](const eng::Variant& v) {
                // t runs from 0 to 1 on opening and back on closing. At t = 0.25 the popup, veil
                // included, is a quarter opaque and the panel sits (1 - 0.25) * 24 = 18 below its
                // place.
                const double t = v.as_real();
                set_modulate({1, 1, 1, t});
                panel_->set_transform_offset({0, (1 - t) * 24});
            },
            open ? 0.0 : 1.0, open ? 1.0 : 0.0, OPEN_SECONDS)
        .set_trans(eng::Easing::Trans::CUBIC)
        .set_ease(eng::Easing::Ease::OUT);
    if (open)
        tween_->tween_callback([this] {
            // The focus waits for the end of the fade; a subclass may return null to leave it
            // where it is.
            if (eng::Control* focus = first_focus())
                focus->grab_focus();
        });
    else
        tween_->tween_callback([this] {
            // Emitted before the popup is queued for deletion, so listeners can still use it. The
            // deferred free also keeps the popup alive until this callback has returned.
            closed.emit();
            queue_free();
        });
}

void PanelPopup::on_draw(eng::Canvas& canvas) {
    // The map stays in sight behind a veil of night blue.
    canvas.fill_rect({{0, 0}, get_size()}, {0.059, 0.102, 0.180, 0.6});
}

void PanelPopup::on_gui_input(eng::InputEvent& event) {
    if (event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON &&
        event.get_button() == eng::InputEvent::LEFT && event.is_pressed()) {
        play("close");
        event.set_handled();
    }
}

void PanelPopup::on_unhandled_input(eng::InputEvent& event) {
    // The visibility test keeps a hidden popup from swallowing the cancel key.
    if (is_visible_in_tree() && event.is_action_pressed("ui_cancel")) {
        play("close");
        event.set_handled();
    }
}
