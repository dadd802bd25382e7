#pragma once

#include "engine/io/IniFile.h"

namespace eng {
class SceneTree;
}

// Migration of saves written by version 300. Not applied by the save manager's hooks in this version.
class Fix300 {
public:
    // Main/current_screen becomes "VN" when Story/current_event_path is set, else "Map".
    static void before(eng::IniFile& save);
    // Resets ("reset" by method name) every member of the group "Event" whose section says
    // playing = true, except the event that the story was playing.
    static void after(eng::SceneTree& tree, const eng::IniFile& save);
};
