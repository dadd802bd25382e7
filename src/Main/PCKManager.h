#pragma once

#include "engine/core/Node.h"

#include <string>

// Resource packs beside the executable. The engine reads no packs yet, so every load fails; nothing in
// the game loads one.
class PCKManager : public eng::Node {
    ENG_CLASS(PCKManager, eng::Node)
public:
    PCKManager() : Node("PCKManager") {}
    static void bind_methods(eng::MethodTable& t);

    bool load_pck(const std::string& file, bool replace_files = false);
};
