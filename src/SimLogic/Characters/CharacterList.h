#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <vector>

class Character;
class Sim;

// Lists of characters in saved state: each character kept as its name after a prefix, and found
// again through the simulation root.
class CharacterList {
public:
    static eng::Array names(const std::vector<Character*>& list, const std::string& prefix = {});
    // When data holds `key`, replaces list with the characters at prefix + each name stored there;
    // a name that finds no character is skipped. Without a root the list stays as it is.
    static void read(const Sim* sim, const eng::Dictionary& data, const char* key, const std::string& prefix,
                     std::vector<Character*>& list);
};
