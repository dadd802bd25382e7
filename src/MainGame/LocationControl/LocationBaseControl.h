#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/BoxContainer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Badge;
class Event;
class Location;
class Sim;
namespace eng {
class Button;
class PanelContainer;
} // namespace eng

// A place on the map: the location's name as a button, above it either the button of the location's
// episode or the badges of its slots. It holds nothing of its own: it shows its Location as the
// location's signals tell and syncs itself again from it whenever it re-enters the display tree (the map
// is out of the tree while another screen shows). The control takes its location's name and stands with
// its bottom centre on its point of the map.
class LocationBaseControl : public eng::BoxContainer {
    ENG_CLASS(LocationBaseControl, eng::BoxContainer)
public:
    // At most this many badges of a location show at once.
    static constexpr int MAX_SHOWN_BADGES = 3;

    // A mission's or a support's badge opens its panel through open_panel.
    using OpenPanel = std::function<void(Event&)>;
    LocationBaseControl(Location& location, Sim& sim, OpenPanel open_panel);

    // A district has started a visit.
    eng::Signal<> pressed;

    Location* get_location() const { return location_; }
    eng::Button* get_episode_button() const { return episode_button_; }
    eng::Button* get_name_button() const { return name_button_; }
    eng::PanelContainer* get_slots_panel() const { return slots_panel_; }
    eng::BoxContainer* get_slots() const { return slots_; }
    const std::vector<Badge*>& get_badges() const { return badges_; }

    // Stands on the design point of the map (2560x1440).
    void place_at(eng::Vector2 point);
    // Applies the location's visibility, enterability and episode, then the slots-filled step.
    void full_refresh();
    // The badge of slot `index` was pressed.
    void press_slot(int64_t index);
    void press_episode();

protected:
    void on_enter_tree() override;
    // The name button was pressed; a plain building does nothing.
    virtual void _on_pressed() {}
    virtual void on_name_pressed() { _on_pressed(); }
    void set_name_text(const std::string& text);
    Sim& get_sim() const { return sim_; }

private:
    void on_visibility_changed(bool visible);
    void on_enterability_changed(bool enterable);
    void on_episode_changed(Event* episode);
    void on_slot_filled(int64_t index, Event* event);
    void on_slot_culled(int64_t index);
    void on_slots_cleared();
    void on_slots_filled();
    Badge* badge(int64_t index) const;

    Location* location_;
    Sim& sim_;
    OpenPanel open_panel_;
    eng::Button* episode_button_;
    eng::Button* name_button_;
    eng::PanelContainer* slots_panel_;
    eng::BoxContainer* slots_;
    std::vector<Badge*> badges_;
};
