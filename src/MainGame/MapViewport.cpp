/*
 * Builds the map from a layout and keeps its picture in step with the simulation's day period. One
 * surface holds the picture, then the location controls, then an input shield, and that order
 * matters because the shield has to lie over the controls. Blur and input are separate switches:
 * covering the map changes only the layer's effect, while disabling input raises the shield and
 * drops focus. The picture is refreshed on entering the tree and through the "update_with_time"
 * group.
 */
#include "MainGame/MapViewport.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/LocationControl/BuildingControl.h"
#include "MainGame/LocationControl/ClubControl.h"
#include "MainGame/LocationControl/DistrictControl.h"
#include "MainGame/LocationControl/MyHome.h"
#include "MainGame/MapLayout.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "VN/CGLoader.h"
#include "engine/gfx/Image.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Gui.h"

#include <memory>

MapViewport::MapViewport(Sim& sim, Save* save, const MapLayout& layout, Views views)
    : CanvasLayer("MapViewport", LAYER), sim_(sim) {
    // The group's name is also the name under which bind_methods registers the method, so the two
    // must stay the same.
    add_to_group("update_with_time");
    surface_ = create_child<eng::Control>("Surface");
    surface_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    surface_->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    picture_ = surface_->create_child<PictureRect>("MapPicture");
    picture_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    for (const MapLayout::Place& place : layout.get_places()) {
        // The layout was checked against this city; a place without its location is never made.
        auto* location = dynamic_cast<Location*>(sim.find_sim_node(place.name));
        if (!location)
            continue;
        std::unique_ptr<LocationBaseControl> control;
        switch (place.kind) {
        case MapLayout::Kind::DISTRICT:
            control = std::make_unique<DistrictControl>(*location, sim, views.open_panel);
            break;
        case MapLayout::Kind::HOME:
            control = std::make_unique<MyHome>(*location, sim, views.open_panel, views.show_home);
            break;
        case MapLayout::Kind::CLUB:
            // Only the club control is also given the save, which is passed on as the pointer the
            // constructor received.
            control = std::make_unique<ClubControl>(*location, sim, views.open_panel, save, views.show_club);
            break;
        case MapLayout::Kind::BUILDING:
            control = std::make_unique<BuildingControl>(*location, sim, views.open_panel);
            break;
        }
        control->place_at(place.position);
        // The surface takes ownership; controls_ keeps plain pointers in layout order for lookups,
        // so a control must not be removed from the surface while it is listed here.
        controls_.push_back(surface_->add_child(std::move(control)));
    }
    // Over the controls while a view replaces the map: the pointer reaches none of them.
    shield_ = surface_->create_child<eng::Control>("InputShield");
    shield_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    shield_->hide();
    set_blur_levels(BLUR_LEVELS);
}

void MapViewport::bind_methods(eng::MethodTable& t) {
    t.bind<&MapViewport::update_with_time>("update_with_time");
}

std::string MapViewport::picture_name(int64_t dayperiod) {
    static const char* const NAMES[] = {"map_forenoon", "map_afternoon", "map_evening", "map_night"};
    // Period 3 gives "map_night"; a value outside 0 to 3, such as -1 or 4, falls back to
    // "map_forenoon".
    return NAMES[dayperiod >= 0 && dayperiod < 4 ? dayperiod : 0];
}

void MapViewport::on_enter_tree() {
    CanvasLayer::on_enter_tree();
    // The argument is ignored by the refresh, which reads the current period from the simulation
    // itself.
    update_with_time(0);
}

void MapViewport::update_with_time(int64_t) {
    const std::string name = picture_name(sim_.time().dayperiod());
    // Several refreshes within one period stop here, so the image is not requested again.
    if (name == shown_)
        return;
    // The name is remembered before the path is looked up. If there is no path the picture is
    // cleared, and the lookup is not repeated until the period's name changes.
    shown_ = name;
    const std::string path = CGLoader::global().get_path(name);
    picture_->set_picture(path.empty() ? nullptr : eng::ResourceLoader::global().load_as<eng::Image>(path));
}

void MapViewport::set_covered(bool covered) {
    set_effect(covered ? Effect::BLUR : Effect::NONE);
}

void MapViewport::set_input_enabled(bool enabled) {
    shield_->set_visible(!enabled);
    if (enabled)
        return;
    // The shield stops the pointer but not the keyboard focus, so a focused control on the map has
    // to let go of it. Focus held outside the surface, for instance by a view over the map, is
    // left alone.
    if (eng::Gui* gui = surface_->get_gui())
        if (eng::Control* focused = gui->get_focus_owner(); focused && surface_->is_ancestor_of(focused))
            focused->release_focus();
}

bool MapViewport::is_input_enabled() const {
    return !shield_->is_visible();
}

LocationBaseControl* MapViewport::get_location_control(const std::string& name) const {
    // The first control with the name wins, so a second place of the same name is reachable only
    // through the full list.
    for (LocationBaseControl* c : controls_)
        if (c->get_name() == name)
            return c;
    return nullptr;
}
