#pragma once

#include "engine/ui/PanelContainer.h"

#include <string>
#include <vector>

class Character;
class Interaction;
class PictureRect;
class Sim;

namespace eng {
class BoxContainer;
class Button;
} // namespace eng

// The talks offered with one character: a button per interaction, shown while the interaction is
// visible and enabled while it can be started. The owner sets the character and the names before the
// panel enters the tree.
class CharacterInteractions : public eng::PanelContainer {
    ENG_CLASS(CharacterInteractions, eng::PanelContainer)
public:
    explicit CharacterInteractions(Sim& sim);

    const Character* character = nullptr;
    std::vector<std::string> interactions;

    // Reads every interaction's visibility and whether it can start again.
    void update();
    eng::Button* button(std::string_view name) const;

    eng::Signal<> interaction_pressed;

protected:
    void on_enter_tree() override;

private:
    Interaction* find(const std::string& name) const;

    Sim& sim_;
    PictureRect* chibi_;
    eng::BoxContainer* buttons_;
};
