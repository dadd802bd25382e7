#pragma once

#include "engine/core/Node.h"

#include <cstdint>
#include <string>

class Sim;

// Tells the screens which part of the simulation changed, through refresh groups whose members
// provide the method of the group's name, and keeps the interface flags that unlock parts of the map.
class UpdateUI : public eng::Node {
    ENG_CLASS(UpdateUI, eng::Node)
public:
    std::string show_fame_event_path;
    std::string show_record_book_event_path;
    std::string show_main_plans_event_path;
    std::string show_interrogation_upgrade_path;

    UpdateUI() { set_name("UpdateUI"); }
    static void bind_methods(eng::MethodTable& t);

    // Redraws every display from the current state; changes no simulation state.
    void update_all();
    void update_when_entering();
    // The shell's screen_entering and screen_reentering.
    void on_screen_entering(const std::string& screen);

protected:
    void on_ready() override;

private:
    Sim* sim() const;
    void refresh(const char* group, const eng::Array& args = {});
    void on_time_passed(int64_t periods_passed);
    void on_events_updated();
    void on_club_upgrade_unlocked();
    bool event_seen(const std::string& path) const;
};
