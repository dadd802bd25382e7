/*
 * Translates the stored home key into a scene path; a save without the key leaves the present
 * choice in place.
 */
#include "SimLogic/Club/Home.h"

void Home::bind_methods(eng::MethodTable& t) {
    t.bind<&Home::get_next_home_path>("get_next_home_path");
}

std::string Home::get_next_home_path() const {
    if (next_home == "MCRoom")
        return "src/MainGame/MCRoom/MCRoom";
    if (next_home == "Room2")
        return "src/MainGame/MCRoom/room2";
    return {};
}

void Home::deserialize(const eng::Dictionary& data) {
    if (const eng::Variant* v = data.find("next_home"))
        next_home = v->as_string(next_home);
}
