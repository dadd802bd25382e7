#pragma once

#include "SimLogic/RuntimeEditor/NodeControl.h"

#include <string>

class Character;
class Sim;

namespace eng {
class Button;
class Label;
class TextureRect;
} // namespace eng

// One character in the simulation debug panel: name and portrait, "inti %d ( Lvl.%d )" (the romance
// row, only for romanceable characters), "subm %d" and "hare %d", each with a button that adds 1
// through the result functions, so the value grows under the same caps as in play.
class CharacterControl : public NodeControl {
    ENG_CLASS(CharacterControl, NodeControl)
public:
    static constexpr double PORTRAIT_SIZE = 112;

    CharacterControl(Character& character, Sim& sim);

    void refresh() override;
    Character& get_character() const { return character_; }
    // "Name", "inti", "subm", "hare": the text shown.
    std::string get_text(const std::string& field) const;
    // "inti", "subm", "hare": the row of the value (label and its +1 button).
    eng::Control* get_row(const std::string& field) const;
    eng::Button* get_add_button(const std::string& field) const;
    eng::TextureRect* get_portrait() const { return portrait_; }

protected:
    void on_enter_tree() override;

private:
    void add_row(const char* field);

    Character& character_;
    Sim& sim_;
    eng::TextureRect* portrait_;
    eng::Label* name_;
    eng::Control* values_;
};
