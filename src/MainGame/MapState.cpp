/*
 * Turns the live map into nested dictionaries of plain values, and turns a slash-separated name
 * back into the control it stands for. The first half only reads: it asks the viewport for
 * picture, blur and location controls, and the main game for the home, club and night views. The
 * second half splits the name at its first slash, tries the fixed heads, then takes the head as a
 * location control's name.
 */
#include "MainGame/MapState.h"

#include "MainGame/Club2/ClubView.h"
#include "MainGame/LocationControl/Badge/Badge.h"
#include "MainGame/LocationControl/LocationBaseControl.h"
#include "MainGame/MCRoom/HomeView.h"
#include "MainGame/MCRoom/PreMCRoomOnNight.h"
#include "MainGame/MainGame.h"
#include "MainGame/MapViewport.h"
#include "MainGame/PreNight.h"
#include "engine/ui/Button.h"

#include <cstdlib>

eng::Dictionary MapState::of(const MainGame& map) {
    const MapViewport& viewport = *map.get_map_viewport();
    eng::Dictionary s;
    s["picture"] = viewport.get_picture_name();
    s["shown"] = map.is_map_shown();
    s["blurred"] = viewport.is_covered();
    // The view's existence is not enough: the home is instantiated when the night prompt appears,
    // before it is shown. Outside the tree it counts as absent and gives an empty string.
    s["home"] =
        map.get_home() && map.get_home()->is_inside_tree() ? map.get_home()->get_key() : std::string();
    s["club"] = map.get_club() != nullptr && map.get_club()->is_inside_tree();
    s["night_prompt"] = map.get_pre_night()->is_visible() && map.get_pre_night()->get_prompt() != nullptr;
    s["fading"] = map.is_fading();
    eng::Dictionary locations;
    for (const LocationBaseControl* c : viewport.get_location_controls()) {
        eng::Dictionary l;
        l["visible"] = c->is_visible();
        l["name"] = c->get_name_button()->get_text();
        l["enterable"] = !c->get_name_button()->is_disabled();
        // An empty string here means the episode button is hidden.
        l["episode"] =
            c->get_episode_button()->is_visible() ? c->get_episode_button()->get_text() : std::string();
        eng::Array badges;
        // A badge counts as shown only when it is visible, has a texture and is in state "show".
        // Without a texture its state is reported as empty.
        for (const Badge* b : c->get_badges())
            badges.push_back(
                eng::Dictionary{{"shown", b->is_visible() && b->get_tex() && b->get_state() == "show"},
                                {"pressable", b->is_pressable()},
                                {"state", b->get_tex() ? b->get_state() : std::string()}});
        l["badges"] = badges;
        locations[c->get_name()] = l;
    }
    s["locations"] = locations;
    return s;
}

eng::Control* MapState::find(const MainGame& map, const std::string& target) {
    const size_t slash = target.find('/');
    // With no slash, substr takes the whole target and rest stays empty. "X/badge/2" gives head
    // "X" and rest "badge/2".
    const std::string head = target.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : target.substr(slash + 1);
    if (head == "home")
        return !map.get_home()   ? nullptr
               : rest == "sleep" ? static_cast<eng::Control*>(map.get_home()->get_sleep_button())
               : rest == "leave" ? map.get_home()->get_leave_button()
                                 : nullptr;
    if (head == "club")
        return map.get_club() && rest == "leave" ? map.get_club()->get_leave_button() : nullptr;
    if (head == "night")
        return map.get_pre_night()->get_prompt() && rest == "go-home"
                   ? map.get_pre_night()->get_prompt()->get_button()
                   : nullptr;
    // The heads above are tested first, so a location control named "home", "club" or "night"
    // cannot be reached here.
    LocationBaseControl* c = map.get_map_viewport()->get_location_control(head);
    if (!c)
        return nullptr;
    if (rest.empty())
        return c->get_name_button();
    if (rest == "episode")
        return c->get_episode_button();
    if (rest.rfind("badge/", 0) == 0) {
        char* end = nullptr;
        // Parsing starts after the six characters of "badge/". "badge/2" gives index 2, while
        // "badge/2x" stops at the x and is refused, as is an index past the last badge.
        const long index = std::strtol(rest.c_str() + 6, &end, 10);
        if (*end == '\0' && index >= 0 && index < static_cast<long>(c->get_badges().size()))
            return c->get_badges()[static_cast<size_t>(index)];
    }
    return nullptr;
}
