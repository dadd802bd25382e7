#pragma once

#include <string>

struct ScreenContext;

// A HUD entry whose panel comes with a later version: pressing it tells so in a message, in the
// game's language, and changes nothing.
class NotYet {
public:
    // The message's key; its {panel} is the panel's translated name.
    static constexpr const char* KEY = "MapPanel-not-yet";

    // The text told for the panel of that name (a translation key).
    static std::string text(const ScreenContext& context, const std::string& panel);
    static void tell(const ScreenContext& context, const std::string& panel);
};
