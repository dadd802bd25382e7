#pragma once

#include "Global/ScreenContext.h"
#include "MainGame/MainUI/MapButtonPC.h"
#include "engine/core/ObjectRef.h"

class ToolboxMenu;

// A toggle: down, it makes a toolbox menu in the HUD, above the button and 10 px left and 20 px up of
// it (ending at its right edge with a pointer, starting there on touch screens); up, it closes that
// menu. However the menu leaves, the button is up again at the end of that frame.
class ToolboxButton : public MapButtonPC {
    ENG_CLASS(ToolboxButton, MapButtonPC)
public:
    static constexpr eng::Vector2 MENU_SHIFT{-10, -20};

    // The menu goes into `hud`.
    ToolboxButton(const ScreenContext& context, eng::Control& hud);

    // The menu it opened, while it is there.
    ToolboxMenu* get_menu() const;

protected:
    void on_toggled(bool on) override;

private:
    void open_menu();

    ScreenContext context_;
    eng::Control& hud_;
    eng::ObjectRef menu_;
};
