/*
 * Ties a toggle button to the menu it creates in the HUD. Toggling on goes through on_toggled() to
 * open_menu(), which makes the menu, places it and listens to its hiding signal. Toggling off asks
 * the menu to close, and the hiding handler brings the button up when the menu leaves by another
 * way.
 */
#include "MainGame/MainUI/ToolboxButton.h"

#include "Global/ScreenHost.h"
#include "Global/Utils/G.h"
#include "MainGame/MainUI/HudIcons.h"
#include "MainGame/MainUI/ToolboxMenu.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PanelContainer.h"

ToolboxButton::ToolboxButton(const ScreenContext& context, eng::Control& hud)
    : MapButtonPC("ToolboxButton"), context_(context), hud_(hud) {
    set_toggle_mode(true);
    set_texture(HudIcons::icon("toolbox"));
    set_label_text("Toolbox");
    set_auto_translate(true);
}

ToolboxMenu* ToolboxButton::get_menu() const {
    return static_cast<ToolboxMenu*>(menu_.get());
}

void ToolboxButton::on_toggled(bool on) {
    if (!on) {
        if (ToolboxMenu* menu = get_menu())
            menu->close();
        return;
    }
    open_menu();
}

void ToolboxButton::open_menu() {
    // A menu that is already closing does not block a new one; menu_ then refers to the new menu
    // while the old one finishes.
    if (ToolboxMenu* old = get_menu(); old && !old->is_closing())
        return;
    auto* menu = hud_.create_child<ToolboxMenu>(context_);
    menu_ = eng::ObjectRef(menu);
    eng::ObjectRef self(this);
    connect(menu->hiding, [self] {
        auto* button = static_cast<ToolboxButton*>(self.get());
        if (eng::SceneTree* tree = button ? button->get_tree() : nullptr)
            tree->call_deferred([self] {
                // Looked up again because the button may be gone by the time the deferred call
                // runs. The state is set without a signal so that on_toggled() does not run for
                // it.
                if (auto* b = static_cast<ToolboxButton*>(self.get()))
                    b->set_pressed_no_signal(false);
            });
    });
    // The button's rectangle in the HUD's space, moved up and left a little; a HUD made this frame is
    // laid out first.
    if (eng::Gui* gui = get_gui())
        gui->update_layout();
    const eng::Rect2 own = get_global_rect();
    // With the HUD at (0, 0), a button at (900, 700) gives a rectangle at (890, 680) of unchanged
    // size.
    const G::Rect2 near{own.position - hud_.get_global_position() + MENU_SHIFT, own.size};
    const bool touch = context_.main && context_.main->is_touch_screen();
    const eng::Vector2 size = menu->get_panel()->get_combined_minimum_size();
    menu->open(G::popup_near_rect(size, near, G::CORNER_TOP_RIGHT,
                                  touch ? G::CORNER_BOTTOM_LEFT : G::CORNER_BOTTOM_RIGHT));
}
