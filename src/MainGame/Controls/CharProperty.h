#pragma once

#include "engine/ui/BoxContainer.h"

class Character;
class Sim;

namespace eng {
class Label;
class ProgressBar;
} // namespace eng

// One relationship value of a character ("inti", "subm" or "hare"): its name, a bar towards the value's
// present ceiling and the number. The bar's colours come from a theme type of its own.
class CharProperty : public eng::BoxContainer {
    ENG_CLASS(CharProperty, eng::BoxContainer)
public:
    CharProperty(std::string name, std::string property, std::string_view bar_type);

    void set_character(Sim& sim, const Character& character);
    const std::string& get_property() const { return property_; }

private:
    std::string property_;
    eng::Label* icon_;
    eng::ProgressBar* bar_;
    eng::Label* value_;
};
