#pragma once

#include "Global/ScreenContext.h"
#include "MainGame/MainUI/MapButtonPC.h"
#include "engine/core/ObjectRef.h"

#include <memory>

class PanelPopup;
class Sim;

// A HUD button of a map panel that the story unlocks: visible and enabled exactly while its tree-wide
// flag is set (enable_main_plans for MainPlansButton, enable_record_book for RecordBookButton),
// refreshed with the events and whenever it re-enters the tree. Pressing it makes its panel in the HUD.
class MapPanelButton : public MapButtonPC {
    ENG_CLASS(MapPanelButton, MapButtonPC)
public:
    struct Kind {
        const char* node_name;
        const char* flag;
        const char* icon;
        // A translation key.
        const char* label;
        std::unique_ptr<PanelPopup> (*make)(Sim& sim);
    };
    static const Kind MAIN_PLANS;
    static const Kind RECORD_BOOK;

    // The panels go into `hud`.
    MapPanelButton(const ScreenContext& context, const Kind& kind, eng::Control& hud);
    static void bind_methods(eng::MethodTable& t);

    void update_with_events();
    void refresh();
    // The panel it made, while it is open.
    PanelPopup* get_panel() const;

protected:
    void on_enter_tree() override;

private:
    void open_panel();

    ScreenContext context_;
    Kind kind_;
    eng::Control& hud_;
    eng::ObjectRef panel_;
};
