#pragma once

#include "engine/ui/PanelContainer.h"

class CharButton;
class Character;
class GridProgressBar;
class Sim;

namespace eng {
class Label;
}

// One card of the playlet tracker: how many of a character's playlets were watched, can be watched, are
// not yet possible or were missed, as labels and as four bars drawn over each other.
class CharStats : public eng::PanelContainer {
    ENG_CLASS(CharStats, eng::PanelContainer)
public:
    explicit CharStats(Sim& sim);

    void set_character(const Character* character);
    const Character* get_character() const { return character_; }
    const eng::Label* label(std::string_view name) const;
    const GridProgressBar* bar(std::string_view name) const;

private:
    GridProgressBar* add_bar(eng::Control& stack, const char* name);
    void add_label(eng::Control& grid, const char* name, const GridProgressBar& legend_bar);
    void set_count(const char* label, const char* key, int64_t n);

    Sim& sim_;
    const Character* character_ = nullptr;
    CharButton* button_;
    GridProgressBar* total_;
    GridProgressBar* unmissed_;
    GridProgressBar* triggerable_;
    GridProgressBar* seen_;
    eng::Label* empty_;
};
