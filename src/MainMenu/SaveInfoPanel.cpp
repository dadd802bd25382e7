/*
 * Shows one save's details with its buttons and fades in and out as saves are selected and closed.
 * Selecting fills the details first; their save_selected signal starts the fade in, while a
 * button's action or a deletion starts the fade out.
 */
#include "MainMenu/SaveInfoPanel.h"

#include "Global/GameMenu/submenus/SaveLoad/SaveInfo.h"
#include "Global/SaveManager/SaveManager.h"
#include "MainMenu/SaveButtons.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/ui/BoxContainer.h"

SaveInfoPanel::SaveInfoPanel(Save& save, ScreenHost* host) : PanelContainer("SaveInfoPanel") {
    set_theme_type_variation("GlassPanel");
    auto* column = create_child<eng::BoxContainer>("Column", true);
    info_ = column->create_child<SaveInfo>(save);
    info_->set_v_size_flags(SIZE_EXPAND_FILL);
    buttons_ = column->create_child<SaveButtons>(save, host, SaveButtons::Picture());
    buttons_->can_overwrite = false;
    buttons_->update_buttons();
    connect(info_->save_selected, [this] { fade(true); });
    connect(buttons_->acted, [this] { close(); });
    connect(save.deleted, [this] { close(); });
}

// Each entry into the tree starts hidden and unselected.
void SaveInfoPanel::on_enter_tree() {
    PanelContainer::on_enter_tree();
    selected_ = false;
    hide();
}

void SaveInfoPanel::select(const std::string& fn) {
    info_->select(fn);
    // Must follow the details' select, which supplies the damaged flag for this file.
    buttons_->set_fn(fn, info_->get_fields().damaged);
}

void SaveInfoPanel::unselect() {
    // A deletion can arrive through both acted and deleted; the second close then finds nothing
    // selected.
    if (selected_)
        fade(false);
}

void SaveInfoPanel::close() {
    unselect();
}

void SaveInfoPanel::fade(bool in) {
    selected_ = in;
    if (tween_)
        tween_->kill();
    if (in) {
        show();
        set_modulate({1, 1, 1, 0});
    }
    if (!is_inside_tree()) {
        set_visible(in);
        return;
    }
    // Fading out starts from the current alpha, so a fade in stopped at 0.4 falls from 0.4 without
    // a jump.
    const double from = get_modulate().a;
    tween_ = create_tween();
    tween_
        ->tween_method(
            [this](const eng::Variant& v) {
                set_modulate({1, 1, 1, v.as_real()});
            },
            from, in ? 1.0 : 0.0, FADE_SECONDS)
        .set_trans(eng::Easing::Trans::SINE)
        .set_ease(eng::Easing::Ease::OUT);
    // Hidden only after the fade, or it would not be seen.
    if (!in)
        tween_->tween_callback([this] { hide(); });
}
