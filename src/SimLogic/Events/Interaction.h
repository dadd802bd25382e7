#pragma once

#include "SimLogic/ConditionParser/FuncCall.h"
#include "SimLogic/Events/Event.h"
#include "engine/core/Signal.h"

#include <string>
#include <vector>

// An event offered through a button, shown while its display preconditions hold.
class Interaction : public Event {
    ENG_CLASS(Interaction, Event)
public:
    std::vector<FuncCall> display_preconds;
    std::string display_preconds_source;
    bool visible = false;

    eng::Signal<bool> visibility_changed;

    Interaction() { type = INTERACTION; }
    static const char* static_get_class() { return "Interaction"; }
    // Interactions are refreshed by their own panel, not by the events manager.
    bool joins_event_group() const override { return false; }
    static void bind_methods(eng::MethodTable& t);

    // Every display precondition is evaluated; announces when the value changed or when forced.
    void update_visibility(bool force_signal = false);

    void reset() override {
        Event::reset();
        visible = false;
    }
    eng::Dictionary get_dict() const override {
        eng::Dictionary d = Event::get_dict();
        d.set("visible", visible);
        return d;
    }
};
