/*
 * Keeps one card per listed character, in list order. The refresh runs on entering the tree, on
 * becoming visible and on the group call: it takes the list, removes cards whose character left
 * it, then reuses or creates a card for each entry and moves it to its place. The column count is
 * worked out separately, each time the grid sorts.
 */
#include "MainGame/MainPlans/CharPlans.h"

#include "MainGame/MainPlans/CharPlan.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"

#include <algorithm>

CharPlans::CharPlans(Sim& sim) : GridContainer("CharPlans", 3), sim_(sim) {
    set_theme_type_variation("GridContainer");
}

void CharPlans::bind_methods(eng::MethodTable& t) {
    t.bind<&CharPlans::update_with_characters>("update_with_characters");
}

void CharPlans::on_enter_tree() {
    GridContainer::on_enter_tree();
    add_to_group("update_with_characters");
    refresh();
}

void CharPlans::on_visibility_changed() {
    if (is_visible_in_tree())
        refresh();
}

void CharPlans::sort() {
    // N cards need N widths but only N - 1 gaps, so one gap is added to the width before dividing.
    // With a gap of 16, a width of 1040 gives 1056 / 352 = 3 columns; without the added gap it
    // would give 2. A narrower grid than one card still gets one column.
    const double separation = get_theme_constant("h_separation");
    const int columns =
        std::max(1, static_cast<int>((get_size().x + separation) / (CharPlan::WIDTH + separation)));
    if (columns != get_columns())
        set_columns(columns);
    GridContainer::sort();
}

std::vector<Character*> CharPlans::listed(const Sim& sim) {
    std::vector<Character*> out;
    eng::SceneTree* tree = sim.get_tree();
    if (!tree)
        return out;
    for (Faction* faction : tree->get_nodes_in_group_as<Faction>("Faction"))
        for (Character* member : faction->members)
            if (sim.character().has_charater_in_mp(member) &&
                std::find(out.begin(), out.end(), member) == out.end())
                out.push_back(member);
    return out;
}

CharPlan* CharPlans::card_of(const Character* character) const {
    for (eng::Node* node : get_children())
        if (auto* card = dynamic_cast<CharPlan*>(node); card && card->get_character() == character)
            return card;
    return nullptr;
}

void CharPlans::refresh() {
    const std::vector<Character*> characters = listed(sim_);
    // A character who left the list leaves the panel with their card.
    std::vector<eng::Node*> gone;
    for (eng::Node* node : get_children())
        if (auto* card = dynamic_cast<CharPlan*>(node);
            card &&
            std::find(characters.begin(), characters.end(), card->get_character()) == characters.end())
            gone.push_back(node);
    for (eng::Node* node : gone)
        remove_child(node);
    for (size_t i = 0; i < characters.size(); ++i) {
        CharPlan* card = card_of(characters[i]);
        if (!card) {
            card = create_child<CharPlan>(sim_);
            card->set_character(characters[i]);
        }
        // After step i the cards 0 to i stand in list order. A card that was kept is only moved
        // here; its contents are refilled by its own group call.
        move_child(card, static_cast<int>(i));
    }
}
