/*
 * Shows the club's name from construction on, replaces it on each club_name_changed, and reads it
 * again when becoming visible.
 */
#include "MainGame/MainPlans/ClubName.h"

#include "SimLogic/Club/Club.h"

ClubName::ClubName(Club& club) : Label("ClubName", club.club_name), club_(club) {
    set_theme_type_variation("Heading");
    connect(club.club_name_changed, [this](const std::string& name) { set_text(name); });
}

void ClubName::on_visibility_changed() {
    if (is_visible_in_tree())
        set_text(club_.club_name);
}
