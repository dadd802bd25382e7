#pragma once

#include "engine/ui/CanvasLayer.h"

class NodeBox;
class Sim;

namespace eng {
class Control;
} // namespace eng

// The city page of the simulation debug panel, shown and hidden by "open_city_debugger" (F6): the
// location list (a LocationControl per member of "Location", whose badges start the events offered)
// and the character list (a CharacterControl per member of "Character", with their +1 buttons). Down
// the right side, so it stands beside GameControl; its rows are read again once after a change, only
// while it is shown.
class CityControl : public eng::CanvasLayer {
    ENG_CLASS(CityControl, eng::CanvasLayer)
public:
    static constexpr int LAYER = 100;

    explicit CityControl(Sim& sim);
    static void bind_methods(eng::MethodTable& t);

    // The display refresh of the simulation (group update_with_sim).
    void update_with_sim() { changed_ = true; }
    void refresh();

    NodeBox& get_locations() const { return *locations_; }
    NodeBox& get_characters() const { return *characters_; }

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;
    void on_input(eng::InputEvent& event) override;

private:
    Sim& sim_;
    NodeBox* locations_;
    NodeBox* characters_;
    bool changed_ = true;
};
