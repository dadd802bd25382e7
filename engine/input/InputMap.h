#pragma once

#include "engine/core/Error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class InputEvent;

// Which device inputs stand for which actions. Each action has a list of bindings, written as text in
// the settings file: "key:Return", "key:Shift+Tab", "mouse:1" (1 left, 2 middle, 3 right), "wheel:up"
// (up, down, left, right), "pad:a" (a game-controller button) and "axis:lefty+" (a stick or trigger
// pushed past half way, + or -). Key names are the platform's ("Return", "Space", "Escape", "F11",
// "Backspace", "Page Up", "Left Ctrl"), compared without case.
class InputMap {
public:
    static constexpr const char* SECTION = "input";
    // How far a stick or trigger must move to press its action.
    static constexpr double AXIS_PRESS = 0.5;

    struct Binding {
        enum class Device { KEY, MOUSE_BUTTON, WHEEL, GAMEPAD_BUTTON, GAMEPAD_AXIS };
        Device device = Device::KEY;
        // Key or controller name.
        std::string name;
        // Mouse button; wheel or axis direction (+1, -1; wheel: 2 right, -2 left).
        int value = 0;
        // Key bindings: the modifier bits (InputEvent::Modifier) that must be held.
        uint32_t modifiers = 0;

        // False with the reason for text that is no binding.
        static bool parse(std::string_view text, Binding& out, std::string& error);
        // What a press of a device makes: a key with the modifiers held, a mouse button, a wheel turn, a
        // stick or trigger past half way. False for the rest (motion, releases, typed text, actions).
        static bool from_event(const InputEvent& event, Binding& out);
        // A key that is itself a modifier (Left Shift, Right Ctrl, ...).
        static bool is_modifier_key(std::string_view key);
        std::string to_text() const;
        bool matches(const InputEvent& event) const;
        bool operator==(const Binding&) const = default;
    };

    // The project's actions with their default bindings.
    static InputMap with_defaults();

    void add_action(const std::string& action);
    bool has_action(std::string_view action) const;
    // In the order they were added.
    std::vector<std::string> get_actions() const;
    // False for an unknown action.
    bool bind(std::string_view action, Binding binding);
    bool bind(std::string_view action, std::string_view binding_text);
    const std::vector<Binding>& get_bindings(std::string_view action) const;
    // Replaces the action's bindings; false for an unknown action.
    bool set_bindings(std::string_view action, std::vector<Binding> bindings);

    // The actions the device event stands for, in the order the actions were added.
    std::vector<std::string> actions_for(const InputEvent& event) const;
    // Stores them in the event.
    void annotate(InputEvent& event) const;

    // Rebinding from settings text: in the section "input", each key an action and its value a string, an
    // array of strings or a string array of bindings. An action with a fault keeps its bindings, and every
    // fault is a console line "source:line: message". OK when the text held no fault; a text that cannot
    // be read at all changes nothing.
    Error load_bindings(std::string_view text, std::string_view source);
    // The same from a file; a missing file is no fault (the bindings stay).
    Error load_file(const std::string& path);

private:
    std::vector<std::pair<std::string, std::vector<Binding>>> actions_;
};

} // namespace eng
