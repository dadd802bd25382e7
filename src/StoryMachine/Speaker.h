#pragma once

#include "engine/core/Variant.h"

#include <string>

namespace eng {
class TranslationServer;
}

// Who says a dialog line: the colour the textbox carries, whether a name is shown, and which.
//
// A speaker reaches the listeners' `dialog` as a Dictionary (see to_variant): "actor" (the entry's
// actor key, empty for records made for one line), "color" (Color), "no_name" (bool), "name_override"
// (string) and "name" (the name to show, get_name already applied with the runner's translations).
// from_variant reads the first four back.
class Speaker {
public:
    Speaker() = default;
    explicit Speaker(std::string actor, eng::Color color = {1.0, 1.0, 1.0, 1.0})
        : actor(std::move(actor)), color(color) {}

    // Empty for narration; else the override when set; else the translation of actor + ":name".
    std::string get_name(const eng::TranslationServer& translations) const;
    std::string get_name() const;

    eng::Variant to_variant(const eng::TranslationServer& translations) const;
    // Writes the same entries into a dictionary, reusing what it holds (the runner refills one per line).
    void write_to(eng::Dictionary& out, const eng::TranslationServer& translations) const;
    static Speaker from_variant(const eng::Variant& value);

    std::string actor;
    eng::Color color{1.0, 1.0, 1.0, 1.0};
    bool no_name = false;
    std::string name_override;
};
