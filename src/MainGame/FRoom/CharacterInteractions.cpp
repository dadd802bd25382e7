/*
 * Shows a character's picture beside one button per named interaction. Entering the tree makes the
 * buttons from the names the owner has set, and update() then brings their visibility and enabled
 * state in line with the simulation. Nothing here calls update() after a press: the owner hears of
 * a started interaction through `interaction_pressed` and decides when to refresh.
 */
#include "MainGame/FRoom/CharacterInteractions.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/Controls/CharPicture.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Events/Interaction.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"

namespace {

constexpr eng::Vector2 CHIBI_SIZE{192, 192};

} // namespace

CharacterInteractions::CharacterInteractions(Sim& sim) : PanelContainer("CharacterInteractions"), sim_(sim) {
    set_theme_type_variation("PlanCard");
    auto* row = create_child<eng::BoxContainer>("Row", false);
    row->set_theme_type_variation("BoxContainer");
    chibi_ = row->create_child<PictureRect>("Chibi");
    chibi_->set_custom_minimum_size(CHIBI_SIZE);
    chibi_->set_v_size_flags(SIZE_SHRINK_CENTER);
    buttons_ = row->create_child<eng::BoxContainer>("Interactions", true);
    buttons_->set_theme_type_variation("BoxContainer");
    buttons_->set_v_size_flags(SIZE_SHRINK_CENTER);
}

Interaction* CharacterInteractions::find(const std::string& name) const {
    // Looked up by name at each use instead of being kept as a pointer, so an interaction that has
    // gone gives null here.
    return sim_.get_node_as<Interaction>("%" + name);
}

void CharacterInteractions::on_enter_tree() {
    PanelContainer::on_enter_tree();
    chibi_->set_picture(character ? CharPicture::load(character->chibi) : nullptr);
    for (const std::string& name : interactions) {
        Interaction* interaction = find(name);
        if (!interaction) {
            eng::Console::printf_error("[CharacterInteractions] no interaction named {}", name);
            continue;
        }
        // The button is named after its interaction; update() and button() rely on this to get
        // from one to the other.
        auto* b = buttons_->create_child<eng::Button>(name, name + ":interaction_name");
        b->set_auto_translate(true);
        // The name is captured as a copy, so the handler does not depend on the `interactions`
        // vector staying unchanged.
        connect(b->pressed, [this, name] {
            // The signal is sent only if the interaction is still found and start() reports
            // success.
            if (Interaction* pressed = find(name); pressed && pressed->start())
                interaction_pressed.emit();
        });
    }
    update();
}

void CharacterInteractions::update() {
    for (eng::Node* node : buttons_->get_children()) {
        auto* b = dynamic_cast<eng::Button*>(node);
        Interaction* interaction = b ? find(b->get_name()) : nullptr;
        if (!interaction)
            continue;
        // Both flags are worked out anew before they are read below; otherwise the button would
        // show the result of an earlier check.
        interaction->update_visibility();
        interaction->update_triggerability();
        b->set_visible(interaction->visible);
        b->set_disabled(!interaction->triggerable);
    }
}

eng::Button* CharacterInteractions::button(std::string_view name) const {
    return dynamic_cast<eng::Button*>(buttons_->find_child(name, false));
}
