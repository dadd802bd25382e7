#pragma once

#include "engine/ui/CanvasLayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LocationBaseControl;
class Event;
class MapLayout;
class PictureRect;
class Save;
class Sim;
namespace eng {
class Control;
}

// The city map on a layer of its own below the HUD and the views: the picture of the day period and
// one location control for each place of the map's layout. While a panel or a view covers it the layer
// is composed blurred; while a view replaces it, it is hidden and takes no pointer input.
class MapViewport : public eng::CanvasLayer {
    ENG_CLASS(MapViewport, eng::CanvasLayer)
public:
    // Below the screens' layer: the screen transitions' fade draws above the map.
    static constexpr int LAYER = -1;
    static constexpr int BLUR_LEVELS = 3;

    struct Views {
        std::function<void()> show_home;
        std::function<void()> show_club;
        std::function<void(Event&)> open_panel;
    };
    MapViewport(Sim& sim, Save* save, const MapLayout& layout, Views views);
    static void bind_methods(eng::MethodTable& t);

    // The picture's name for a day period (0 forenoon .. 3 night).
    static std::string picture_name(int64_t dayperiod);

    // Refresh group member: the picture follows the period.
    void update_with_time(int64_t periods_passed);
    void set_covered(bool covered);
    bool is_covered() const { return get_effect() == Effect::BLUR; }
    void set_input_enabled(bool enabled);
    bool is_input_enabled() const;

    const std::vector<LocationBaseControl*>& get_location_controls() const { return controls_; }
    LocationBaseControl* get_location_control(const std::string& name) const;
    PictureRect* get_picture() const { return picture_; }
    const std::string& get_picture_name() const { return shown_; }

protected:
    void on_enter_tree() override;

private:
    Sim& sim_;
    eng::Control* surface_;
    PictureRect* picture_;
    eng::Control* shield_;
    std::vector<LocationBaseControl*> controls_;
    std::string shown_;
};
