#pragma once

#include "SimLogic/ConditionParser/FuncLibrary.h"

#include <cstdint>
#include <string>

class Character;

// The result functions that condition lines may name. Each returns true when it changed something
// (or always succeeds); one whose node argument names no node changes nothing and says so.
class Results : public FuncLibrary {
public:
    static const Results& instance();

    const char* get_name() const override { return "Results"; }
    bool is_eval() const override { return false; }

    static bool pass_time(Sim& sim, int64_t value);
    static bool pass_time_to(Sim& sim, int64_t day_after, int64_t period);
    static bool new_day(Sim& sim);
    static bool add_inti(Sim& sim, std::string_view character, int64_t value);
    static bool add_hare(Sim& sim, std::string_view character, int64_t value);
    static bool add_subm(Sim& sim, std::string_view character, int64_t value);
    static bool add_funds(Sim& sim, int64_t value);
    static bool set_club_fame_level(Sim& sim, int64_t value);
    static bool change_character_faction(Sim& sim, std::string_view character, std::string_view faction);
    static bool character_join_club(Sim& sim, std::string_view character);
    static bool character_join_club_squad(Sim& sim, std::string_view character);
    static bool change_club_name(Sim& sim, std::string_view new_name);
    static bool change_mc_name(Sim& sim, std::string_view new_name);
    static bool consume_ap(Sim& sim);
    static bool add_club_fame(Sim& sim, int64_t value);
    static bool add_character_to_rb(Sim& sim, std::string_view character);
    static bool add_character_to_mp(Sim& sim, std::string_view character);
    static bool add_character_to_ip(Sim& sim, std::string_view character);
    static bool add_character_to_td(Sim& sim, std::string_view character);
    static bool sleep_in_room2(Sim& sim);

private:
    Results();
    // The character named by `path`, or null after a console line naming the function.
    static Character* character_or_report(Sim& sim, const char* function, std::string_view path);
};
