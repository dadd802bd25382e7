#pragma once

#include "engine/io/IniFile.h"

namespace eng {
class SceneTree;
}

// Migration of saves written by version 400. Not applied by the save manager's hooks in this version.
// Works on the characters manager, the node named "Characters" (by its "mp_characters" list, its
// children's "known" and its add_character_to_rb / add_character_to_mp, which take a character's name).
class Fix400 {
public:
    static void after(eng::SceneTree& tree, const eng::IniFile& save);
};
