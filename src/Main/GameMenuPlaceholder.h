#pragma once

#include "engine/ui/Control.h"

class Main;

namespace eng {
class Button;
}

// The in-game menu until the real one exists: over the dimmed game, a panel with Save, Load latest and
// Quit to menu. Cancel opens and closes it, unless the tree-wide flag block_game_menu says no.
class GameMenuPlaceholder : public eng::Control {
    ENG_CLASS(GameMenuPlaceholder, eng::Control)
public:
    GameMenuPlaceholder();
    static void bind_methods(eng::MethodTable& t);

    // Opens or closes the menu; false when it is blocked.
    bool try_toggle(bool has_input_event = false);
    bool is_blocked() const;
    eng::Button* get_save_button() const { return save_; }

protected:
    void on_draw(eng::Canvas& canvas) override;
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    void set_open(bool open);
    Main* get_main_node() const;
    void save_game();
    void load_latest();
    void quit_to_menu();

    eng::Button* save_;
    eng::Button* load_;
};
