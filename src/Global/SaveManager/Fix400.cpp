/*
 * Brings the characters manager in line with a save. Known characters are added through
 * add_character_to_rb only while mp_characters is empty; the second pass runs regardless of that
 * list and goes by the events seen. Without a Characters node nothing happens.
 */
#include "Global/SaveManager/Fix400.h"

#include "engine/core/SceneTree.h"

#include <array>
#include <utility>

using namespace eng;

void Fix400::after(SceneTree& tree, const IniFile& save) {
    Node* characters = tree.get_root()->find_child("Characters");
    if (!characters)
        return;
    if (characters->get("mp_characters").as_array().empty())
        for (Node* character : characters->get_children())
            if (character->get("known").truthy())
                characters->call("add_character_to_rb", {character->get_name()});
    // Each character joins the main plans once the event that introduces them was seen.
    static constexpr std::array<std::pair<const char*, const char*>, 6> INTRODUCED_BY{{
        {"A", "d1_1"},
        {"B", "d2_1"},
        {"C", "d12_1"},
        {"E", "d3_2"},
        {"J", "club_up_3"},
        {"L", "j_inti_1"},
    }};
    // An event missing from the save counts as unseen, and a character without a node is skipped.
    for (const auto& [character, event] : INTRODUCED_BY)
        if (save.get_value(event, "seen", false).truthy() && characters->get_node(character))
            characters->call("add_character_to_mp", {std::string(character)});
}
