/*
 * Shows the state of one event as debug text, with a button to start it. The constructor builds
 * the fixed row and two empty boxes; refresh then rewrites the texts and fills the boxes with one
 * line per precondition and result. Those lines are made anew on each refresh, so a pointer to one
 * must not be kept across it.
 */
#include "SimLogic/RuntimeEditor/EventControl.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

EventControl::EventControl(Event& event, Sim& sim)
    : NodeControl("EventControl", event), event_(event), sim_(sim) {
    auto* row = create_child<eng::BoxContainer>("Row", false);
    name_ = row->create_child<eng::Label>("Name");
    name_->set_h_size_flags(SIZE_EXPAND_FILL);
    marks_ = row->create_child<eng::Label>("Marks");
    marks_->set_theme_type_variation("Caption");
    results_toggle_ = row->create_child<eng::Button>("ResultsToggle", "▼ Results");
    results_toggle_->set_toggle_mode(true);
    results_toggle_->set_focus_mode(FocusMode::NONE);
    auto* run = row->create_child<eng::Button>("Run", "Run");
    run->set_focus_mode(FocusMode::NONE);
    // Starting does not refresh the row here; the new state shows after the next refresh().
    run->pressed.connect([this] { event_.start(true); });
    preconds_ = create_child<eng::BoxContainer>("Preconds", true);
    results_ = create_child<eng::BoxContainer>("Results", true);
    // Hidden to match the unpressed toggle and its ▼ text; the handler below changes both
    // together.
    results_->set_visible(false);
    results_toggle_->toggled.connect([this](bool on) {
        results_->set_visible(on);
        results_toggle_->set_text(on ? "▲ Results" : "▼ Results");
    });
    refresh();
}

eng::Button* EventControl::get_button(const std::string& name) const {
    // The name is that of a node directly under the row: "Run" or "ResultsToggle".
    return get_node_as<eng::Button>("Row/" + name);
}

std::string EventControl::get_name_text() const {
    return name_->get_text();
}

std::string EventControl::get_marks_text() const {
    return marks_->get_text();
}

void EventControl::refresh() {
    name_->set_text(event_.playing ? "*" + event_.get_name() + "*" : event_.get_name());
    name_->set_modulate(event_.seen ? SEEN : UNSEEN);
    std::string marks = fmt::format("{} · {}", event_.triggerable ? "triggerable" : "untriggerable",
                                    event_.seen ? "seen" : "unseen");
    // An event without a location ends after the second mark, as in "triggerable · unseen".
    if (event_.location)
        marks += " · " + event_.location->get_name();
    marks_->set_text(marks);
    // The children are asked for again on each pass because every removal changes the list.
    // Without this loop, each refresh would add the same lines once more.
    while (!preconds_->get_children().empty())
        preconds_->remove_child(preconds_->get_children().back());
    for (const FuncCall& call : event_.preconds) {
        // Evaluated once for both text and colour, so the two cannot disagree.
        const bool holds = call.eval(sim_);
        auto* line = preconds_->create_child<eng::Label>("Precond", call.text_with_value(holds));
        line->set_font_size(24);
        line->set_modulate(holds ? HOLDS : FAILS);
    }
    while (!results_->get_children().empty())
        results_->remove_child(results_->get_children().back());
    // Results are listed by signature and not evaluated, so showing them does not apply their
    // effects.
    for (const FuncCall& call : event_.results) {
        auto* line = results_->create_child<eng::Label>("Result", call.signature());
        line->set_font_size(24);
    }
}
