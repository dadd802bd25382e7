#pragma once

#include "engine/core/Variant.h"

#include <string>

namespace eng {
class TranslationServer;
}

// Who says a dialog line: the colour the textbox carries, whether a name is shown, and which. The actor
// is the entry's key in the speaker table, empty for records made for one line.
class Speaker {
public:
    Speaker() = default;
    explicit Speaker(std::string actor, eng::Color color = {1.0, 1.0, 1.0, 1.0})
        : actor(std::move(actor)), color(color) {}

    // Empty for narration; else the override when set; else the translation of actor + ":name".
    std::string get_name(const eng::TranslationServer& translations) const;
    std::string get_name() const;

    std::string actor;
    eng::Color color{1.0, 1.0, 1.0, 1.0};
    bool no_name = false;
    std::string name_override;
};
