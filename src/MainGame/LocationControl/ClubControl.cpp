/*
 * Keeps the name button in step with the club's name by setting it at construction, on each rename
 * and after a load.
 */
#include "MainGame/LocationControl/ClubControl.h"

#include "Global/SaveManager/SaveManager.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"

ClubControl::ClubControl(Location& location, Sim& sim, OpenPanel open_panel, Save* save,
                         std::function<void()> show_club)
    : BuildingControl(location, sim, std::move(open_panel)), show_club_(std::move(show_club)) {
    // Replaces the location's name, which the base constructor has already put on the button.
    show_club_name();
    connect(sim.club().club_name_changed, [this](const std::string&) { show_club_name(); });
    if (save)
        connect(save->loaded, [this] { show_club_name(); });
}

void ClubControl::show_club_name() {
    const std::string& name = get_sim().club().club_name;
    set_name_text(name.empty() ? get_location()->trname() : name);
}
