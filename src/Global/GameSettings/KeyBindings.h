#pragma once

#include "engine/core/Error.h"
#include "engine/core/Signal.h"
#include "engine/input/InputMap.h"

#include <string>
#include <vector>

// The player's bindings: the input map the game reads, rebound from the settings page and kept in
// settings.cfg's section "input" (only the actions that differ from their defaults, so an action left
// alone follows a later change of its default). The menus' actions (ui_*) and the game's are pressed in
// different places, so only actions of one group may not share a binding: a binding taken from another
// action of the group swaps with the one it replaces, or leaves that action, which keeps at least one.
class KeyBindings {
public:
    using Binding = eng::InputMap::Binding;
    enum class Outcome {
        CHANGED,   // bound, no other action held it
        UNCHANGED, // the action has it already
        SWAPPED,   // the other action took the replaced binding
        MOVED,     // the other action gave it up and keeps its others
        REFUSED,   // the other action would be left without a binding
    };
    struct Result {
        Outcome outcome = Outcome::UNCHANGED;
        // The action that held the binding (SWAPPED, MOVED, REFUSED).
        std::string other;
    };

    KeyBindings(eng::InputMap& map, std::string path);

    // The actions the page lists, in the map's order; the developer keys only in debug builds.
    std::vector<std::string> get_actions() const;
    const std::vector<Binding>& get_bindings(const std::string& action) const;
    // Whether a binding can press both actions at once where they are used.
    static bool same_group(const std::string& a, const std::string& b);
    // The binding at the action's slot; slot == the number of its bindings adds one. Written at once.
    Result rebind(const std::string& action, size_t slot, const Binding& binding);
    // Every action back to its defaults; the file's section goes.
    void restore_defaults();
    bool is_default(const std::string& action) const;
    // Writes the section into the settings file beside the settings, which stay; a file that cannot be
    // read is left as it is (its settings would be lost) and the error returned.
    eng::Error save() const;
    const std::string& get_path() const { return path_; }

    // After every change of the map made here.
    eng::Signal<> changed;

private:
    eng::InputMap& map_;
    const eng::InputMap defaults_;
    std::string path_;
};
