/*
 * Shows one location as a row with its name, an optional visit button and a set of event buttons.
 * The visit button is decided once, in the constructor, while refresh() rewrites the name and
 * rebuilds the event buttons from the location's current state.
 */
#include "SimLogic/RuntimeEditor/LocationControl.h"

#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/Label.h"

// visit_ stays nullptr when both story names are empty. refresh() comes last because it writes to
// name_ and badges_.
LocationControl::LocationControl(Location& location)
    : NodeControl("LocationControl", location), location_(location) {
    auto* row = create_child<eng::BoxContainer>("Row", false);
    name_ = row->create_child<eng::Label>("Name");
    name_->set_h_size_flags(SIZE_EXPAND_FILL);
    // The location's story for the time of day, as entering it on the map plays it.
    if (!location_.day_story_event_name.empty() || !location_.night_story_event_name.empty()) {
        visit_ = row->create_child<eng::Button>("Visit", "Visit");
        visit_->set_theme_type_variation("DebugButton");
        visit_->set_focus_mode(FocusMode::NONE);
        visit_->pressed.connect([this] { location_.visit(); });
    }
    badges_ = create_child<eng::FlowContainer>("Badges");
    refresh();
}

std::string LocationControl::get_name_text() const {
    return name_->get_text();
}

// Hidden wins over closed: a location that is neither visible nor enterable reads only "(hidden)".
// Old badges are removed first, otherwise each refresh would add a second set.
void LocationControl::refresh() {
    std::string name = location_.get_name();
    if (!location_.visible)
        name += " (hidden)";
    else if (!location_.enterable)
        name += " (closed)";
    name_->set_text(name);
    while (!badges_->get_children().empty())
        badges_->remove_child(badges_->get_children().back());
    std::vector<Event*> offered;
    // An episode replaces the slots entirely, so filled slots get no badge while it is set.
    if (location_.episode)
        offered.push_back(location_.episode);
    else
        for (Event* slot : location_.slots)
            if (slot)
                offered.push_back(slot);
    for (Event* event : offered) {
        auto* badge = badges_->create_child<eng::Button>(event->get_name(), event->get_name());
        badge->set_theme_type_variation("DebugButton");
        badge->set_focus_mode(FocusMode::NONE);
        badge->pressed.connect([event] { event->start(); });
    }
}

std::vector<eng::Button*> LocationControl::get_badges() const {
    std::vector<eng::Button*> out;
    for (eng::Node* child : badges_->get_children())
        if (auto* badge = dynamic_cast<eng::Button*>(child))
            out.push_back(badge);
    return out;
}
