#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>

class PictureRect;
class Sim;
namespace eng {
class Button;
}

// A home view: the room's picture for the time of day and a panel to rest until the next morning (at
// night) or to go back out to the map. `key` is the Home node's key of the room: "MCRoom" is the main
// character's room, "Room2" the spare room of the club's office.
class HomeView : public eng::Control {
    ENG_CLASS(HomeView, eng::Control)
public:
    HomeView(Sim& sim, std::string key, std::string scene_path);

    // The player left it.
    eng::Signal<> closed;

    const std::string& get_key() const { return key_; }
    const std::string& get_scene_path() const { return scene_path_; }
    eng::Button* get_sleep_button() const { return sleep_; }
    eng::Button* get_leave_button() const { return leave_; }
    // The picture of the room as it is now.
    std::string picture_name() const;

protected:
    void on_enter_tree() override;

private:
    void sleep();
    // A panel of talks for each character with one offered now.
    void add_interactions();

    Sim& sim_;
    std::string key_;
    std::string scene_path_;
    PictureRect* picture_;
    eng::Button* sleep_;
    eng::Button* leave_;
    eng::Control* interactions_ = nullptr;
};
