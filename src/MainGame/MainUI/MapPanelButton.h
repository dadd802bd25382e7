#pragma once

#include "Global/ScreenContext.h"
#include "MainGame/MainUI/MapButtonPC.h"

#include <string>

// A HUD button of a map panel that the story unlocks: visible and enabled exactly while its tree-wide
// flag is set (enable_main_plans for MainPlansButton, enable_record_book for RecordBookButton),
// refreshed with the events and whenever it re-enters the tree. Its panel comes with a later version:
// pressing it says so.
class MapPanelButton : public MapButtonPC {
    ENG_CLASS(MapPanelButton, MapButtonPC)
public:
    struct Kind {
        const char* node_name;
        const char* flag;
        const char* icon;
        // Translation keys: the button's label and the panel's name in the message.
        const char* label;
        const char* panel;
    };
    static constexpr Kind MAIN_PLANS{"MainPlansButton", "enable_main_plans", "plans", "Plans",
                                     "MainPlans:name"};
    static constexpr Kind RECORD_BOOK{"RecordBookButton", "enable_record_book", "record_book", "Record Book",
                                      "RecordBook:name"};

    MapPanelButton(const ScreenContext& context, const Kind& kind);
    static void bind_methods(eng::MethodTable& t);

    void update_with_events();
    void refresh();

protected:
    void on_enter_tree() override;

private:
    ScreenContext context_;
    Kind kind_;
};
