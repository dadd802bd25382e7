#pragma once

#include "engine/ui/BoxContainer.h"

#include <vector>

class CharProperty;
class Character;
class Sim;

namespace eng {
class Label;
class RichTextLabel;
} // namespace eng

// The record book's profile page of one character: name and title, the known facts, the relationship
// values the character uses and whether they are in jail.
class CharInfo : public eng::BoxContainer {
    ENG_CLASS(CharInfo, eng::BoxContainer)
public:
    explicit CharInfo(Sim& sim);

    void set_character(const Character& character);
    const eng::RichTextLabel* get_name_title() const { return name_title_; }
    // The shown text of a field ("Age", "Race", "Indentity", "Abilities", "Favorites", "Description").
    const std::string& field(std::string_view name) const;

private:
    struct Field {
        std::string name;
        std::string property;
        eng::Label* value;
    };

    Sim& sim_;
    eng::RichTextLabel* name_title_;
    std::vector<Field> fields_;
    std::vector<CharProperty*> values_;
    eng::Label* jail_;
};
