#pragma once

#include "SimLogic/ConditionParser/FuncLibrary.h"

#include <cstdint>
#include <string>

// The precondition functions that condition lines and story checks may name. A node argument that
// names no node makes its precondition false.
class Preconds : public FuncLibrary {
public:
    static const Preconds& instance();

    const char* get_name() const override { return "Preconds"; }
    bool is_eval() const override { return true; }
    // Calls the plans panels leave out when they list what an event still misses.
    static const eng::StringArray& get_methods_to_ignore_in_main_plan();

    static bool has_seen(Sim& sim, std::string_view event);
    static bool is_day_after_event(Sim& sim, std::string_view event, int64_t day_after);
    static bool is_dayperiod(Sim& sim, const eng::Array& dayperiod);
    static bool is_weekday(Sim& sim, const eng::Array& weekday);
    static bool is_inti_gte(Sim& sim, std::string_view character, int64_t value);
    static bool is_subm_gte(Sim& sim, std::string_view character, int64_t value);
    static bool is_hare_gte(Sim& sim, std::string_view character, int64_t value);
    static bool is_club_fame_gte(Sim& sim, int64_t lvl, int64_t fame);
    static bool has_not_seen(Sim& sim, std::string_view events);
    static bool is_club_upgrade_unlocked(Sim& sim, std::string_view club_upgrade);
    // The funds cover value: what a story asks before the player may pay.
    static bool has_funds(Sim& sim, int64_t value);

private:
    Preconds();
};
