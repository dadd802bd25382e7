#pragma once

#include "engine/ui/Button.h"

class Character;
class PictureRect;
class Sim;

namespace eng {
class Label;
}

// A character as a button: the avatar picture and the display name.
class CharButton : public eng::Button {
    ENG_CLASS(CharButton, eng::Button)
public:
    explicit CharButton(std::string name = "CharButton");

    // Shows the character's avatar and translated name; a missing avatar leaves the picture empty.
    void set_character(Sim& sim, const Character* character);
    const Character* get_character() const { return character_; }
    // Room for the avatar and the whole name.
    eng::Vector2 get_minimum_size() const override;

private:
    const Character* character_ = nullptr;
    PictureRect* avatar_;
    eng::Label* name_;
};
