/*
 * Turns binding texts into Binding values, tests device events against them and applies rebindings
 * from settings text. Binding::parse and to_text convert between text and value, from_event makes
 * a binding out of a press, and matches decides whether an event belongs to one. annotate stores
 * in the event what actions_for finds by walking actions_ in order. load_bindings changes only
 * actions already added, so with_defaults or add_action has to run before it.
 */
#include "engine/input/InputMap.h"

#include "engine/core/Console.h"
#include "engine/core/Variant.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace eng {

namespace {

// The sizes are compared first, so std::equal cannot run past the end of b. The casts are needed
// because tolower is undefined for negative char values, which bytes of UTF-8 text can be.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text and lives no longer than it. Text of blanks only
// gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

struct ModifierName {
    const char* name;
    uint32_t bit;
};
// parse looks names up here without case, and to_text writes the held modifiers in this order.
constexpr ModifierName MODIFIERS[] = {{"Shift", InputEvent::SHIFT},
                                      {"Ctrl", InputEvent::CTRL},
                                      {"Alt", InputEvent::ALT},
                                      {"Meta", InputEvent::META}};

// Keys that are modifiers themselves hold their own bit while pressed.
bool modifier_key(std::string_view key) {
    // The part may stand anywhere in the name, so "Left Shift" and "Right Ctrl" both count.
    for (std::string_view part : {"Shift", "Ctrl", "Alt", "GUI"})
        if (key.find(part) != std::string_view::npos)
            return true;
    return false;
}

// The line of each key of the section, for messages.
std::map<std::string, int> key_lines(std::string_view text, std::string_view section) {
    std::map<std::string, int> lines;
    bool inside = false;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // On the last line end is npos, and substr then takes all that is left. Trimming also
        // removes the carriage return of a Windows line end.
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        // The size test keeps front and back off an empty line. Any other section header turns
        // inside off, and a later header of the wanted name turns it on again.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inside = line.substr(1, line.size() - 2) == section;
            continue;
        }
        const size_t eq = line.find('=');
        // emplace keeps the first line number when a key is repeated.
        if (inside && eq != std::string_view::npos)
            lines.emplace(std::string(trim(line.substr(0, eq))), number);
    }
    return lines;
}

} // namespace

// The binding is built in a local and moved to out at the end, so a failed parse leaves out as it
// was. error is written only on failure.
bool InputMap::Binding::parse(std::string_view text, Binding& out, std::string& error) {
    const size_t colon = text.find(':');
    // "key:" is refused here as well as text without a colon. The name is therefore never empty
    // below, which the axis branch needs for name.back().
    if (colon == std::string_view::npos || colon + 1 >= text.size()) {
        error = "a binding is DEVICE:NAME (key, mouse, wheel, pad or axis)";
        return false;
    }
    const std::string_view device = text.substr(0, colon);
    std::string_view name = text.substr(colon + 1);
    Binding b;
    if (device == "key") {
        b.device = Device::KEY;
        // Modifiers before the key: "Ctrl+Shift+S"; a lone "+" is the key itself.
        for (size_t plus; name.size() > 1 && (plus = name.find('+')) != std::string_view::npos;) {
            // Each pass takes one modifier off the front: "Ctrl+Shift+S" sets bit 2 and leaves
            // "Shift+S", then sets bit 1 and leaves "S", with modifiers at 3. "Ctrl++" leaves "+",
            // whose size of 1 ends the loop, so the key is "+".
            const std::string_view mod = name.substr(0, plus);
            const auto* found = std::find_if(std::begin(MODIFIERS), std::end(MODIFIERS),
                                             [&](const ModifierName& m) { return same_text(m.name, mod); });
            if (found == std::end(MODIFIERS)) {
                error = "unknown modifier \"" + std::string(mod) + "\" (Shift, Ctrl, Alt or Meta)";
                return false;
            }
            b.modifiers |= found->bit;
            name.remove_prefix(plus + 1);
        }
        b.name = std::string(name);
    } else if (device == "mouse") {
        int button = 0;
        // from_chars stops at the first character that is no digit, so the check of end refuses
        // "1x", which would otherwise pass as button 1.
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), button);
        if (ec != std::errc() || end != name.data() + name.size() || button < 1 || button > 8) {
            error = "a mouse button is a number from 1 to 8";
            return false;
        }
        b.device = Device::MOUSE_BUTTON;
        b.value = button;
    } else if (device == "wheel") {
        // One number holds both axis and direction: 1 and -1 are vertical, 2 and -2 horizontal.
        // from_event, to_text and matches depend on the same values.
        b.device = Device::WHEEL;
        if (name == "up")
            b.value = 1;
        else if (name == "down")
            b.value = -1;
        else if (name == "right")
            b.value = 2;
        else if (name == "left")
            b.value = -2;
        else {
            error = "the wheel goes up, down, left or right";
            return false;
        }
    } else if (device == "pad") {
        b.device = Device::GAMEPAD_BUTTON;
        b.name = std::string(name);
    } else if (device == "axis") {
        // "lefty+" becomes the name "lefty" with value 1, and "lefty-" the same name with -1. A
        // bare "+" is refused because no axis name would be left.
        const char sign = name.back();
        if ((sign != '+' && sign != '-') || name.size() < 2) {
            error = "an axis binding ends in + or - (axis:lefty+)";
            return false;
        }
        b.device = Device::GAMEPAD_AXIS;
        b.name = std::string(name.substr(0, name.size() - 1));
        b.value = sign == '+' ? 1 : -1;
    } else {
        error = "unknown device \"" + std::string(device) + "\" (key, mouse, wheel, pad or axis)";
        return false;
    }
    out = std::move(b);
    return true;
}

bool InputMap::Binding::is_modifier_key(std::string_view key) {
    return modifier_key(key);
}

// Like parse, writes out only when it returns true. Kinds without a case of their own, such as
// motion and text, end in the default and give false.
bool InputMap::Binding::from_event(const InputEvent& event, Binding& out) {
    // A wheel turn has no release: it is a press of its own.
    if (event.is_echo() || (!event.is_pressed() && event.get_kind() != InputEvent::Kind::MOUSE_WHEEL))
        return false;
    Binding b;
    switch (event.get_kind()) {
    case InputEvent::Kind::KEY:
        if (event.get_key().empty())
            return false;
        b.device = Device::KEY;
        b.name = event.get_key();
        // A modifier key matches whatever else is held, so it is bound alone.
        if (!modifier_key(b.name))
            b.modifiers = event.get_modifiers() &
                          (InputEvent::SHIFT | InputEvent::CTRL | InputEvent::ALT | InputEvent::META);
        break;
    case InputEvent::Kind::MOUSE_BUTTON:
        // The same range as in parse, so the text that to_text makes of this binding can be read
        // back.
        if (event.get_button() < 1 || event.get_button() > 8)
            return false;
        b.device = Device::MOUSE_BUTTON;
        b.value = event.get_button();
        break;
    case InputEvent::Kind::MOUSE_WHEEL: {
        const Vector2 w = event.get_wheel();
        // A wheel event without movement has no direction to bind.
        if (w.x == 0 && w.y == 0)
            return false;
        b.device = Device::WHEEL;
        // The axis with the larger movement wins, and a tie goes to the vertical: {1, -3} gives
        // -1, {2, 1} gives 2 and {1, 1} gives 1.
        b.value = std::abs(w.y) >= std::abs(w.x) ? (w.y > 0 ? 1 : -1) : (w.x > 0 ? 2 : -2);
        break;
    }
    case InputEvent::Kind::GAMEPAD_BUTTON:
        if (event.get_control().empty())
            return false;
        b.device = Device::GAMEPAD_BUTTON;
        b.name = event.get_control();
        break;
    case InputEvent::Kind::GAMEPAD_AXIS:
        // Exactly half way already counts, as it does in matches. A value of -0.7 passes and is
        // bound as direction -1.
        if (event.get_control().empty() || std::abs(event.get_axis_value()) < AXIS_PRESS)
            return false;
        b.device = Device::GAMEPAD_AXIS;
        b.name = event.get_control();
        b.value = event.get_axis_value() > 0 ? 1 : -1;
        break;
    default:
        return false;
    }
    out = std::move(b);
    return true;
}

// Writes the form that parse reads.
std::string InputMap::Binding::to_text() const {
    switch (device) {
    case Device::KEY: {
        std::string text = "key:";
        // The modifiers come out in table order whatever order they were typed in:
        // "key:Ctrl+Shift+S" is written back as "key:Shift+Ctrl+S", which parses to an equal
        // binding.
        for (const ModifierName& m : MODIFIERS)
            if (modifiers & m.bit)
                text += std::string(m.name) + "+";
        return text + name;
    }
    case Device::MOUSE_BUTTON:
        return "mouse:" + std::to_string(value);
    case Device::WHEEL:
        return std::string("wheel:") + (value == 1    ? "up"
                                        : value == -1 ? "down"
                                        : value == 2  ? "right"
                                                      : "left");
    case Device::GAMEPAD_BUTTON:
        return "pad:" + name;
    case Device::GAMEPAD_AXIS:
        return "axis:" + name + (value > 0 ? "+" : "-");
    }
    return {};
}

// Whether a key or button went down or up plays no part here. A release has to match too, because
// Input drops a held action only if the release event carries its name.
bool InputMap::Binding::matches(const InputEvent& event) const {
    switch (device) {
    case Device::KEY:
        // The modifiers must be equal, not just included: "key:Return" does not match Alt+Return,
        // which keeps ui_accept apart from toggle_fullscreen. A modifier key is exempt because its
        // own bit may be set while it is down.
        return event.get_kind() == InputEvent::Kind::KEY && same_text(event.get_key(), name) &&
               (modifier_key(name) || event.get_modifiers() == modifiers);
    case Device::MOUSE_BUTTON:
        return event.get_kind() == InputEvent::Kind::MOUSE_BUTTON && event.get_button() == value;
    case Device::WHEEL: {
        if (event.get_kind() != InputEvent::Kind::MOUSE_WHEEL)
            return false;
        const Vector2 w = event.get_wheel();
        // Each axis is tested by itself, unlike in from_event, so a diagonal step of {1, 1}
        // matches both "wheel:up" and "wheel:right".
        return value == 1 ? w.y > 0 : value == -1 ? w.y < 0 : value == 2 ? w.x > 0 : w.x < 0;
    }
    case Device::GAMEPAD_BUTTON:
        return event.get_kind() == InputEvent::Kind::GAMEPAD_BUTTON && event.get_control() == name;
    case Device::GAMEPAD_AXIS:
        // Multiplying by value turns the bound direction positive, so one comparison serves both.
        // At -0.8 a binding with value -1 sees 0.8 and matches, while one with value 1 sees -0.8
        // and does not.
        if (event.get_kind() != InputEvent::Kind::GAMEPAD_AXIS || event.get_control() != name)
            return false;
        // A stick back near the middle releases both directions.
        return !event.is_pressed() || event.get_axis_value() * value >= AXIS_PRESS;
    }
    return false;
}

InputMap InputMap::with_defaults() {
    // An input may appear under several actions: Return stands for both forward and ui_accept, and
    // actions_for then gives both in the order of this table.
    static const std::pair<const char*, std::vector<const char*>> DEFAULTS[] = {
        {"left_click", {"mouse:1"}},
        {"forward", {"key:Return", "key:Keypad Enter", "key:Space", "pad:a"}},
        {"rollback", {"wheel:up", "key:Backspace", "pad:leftshoulder"}},
        {"toggle_skipping", {"key:Left Ctrl", "key:Right Ctrl", "pad:rightshoulder"}},
        {"toggle_textbox", {"mouse:3", "key:Delete", "pad:y"}},
        {"hide_interface", {"key:H"}},
        {"open_backlog", {"key:B", "pad:x"}},
        {"toggle_self_voicing", {"key:V"}},
        {"quick_save", {"key:F5"}},
        {"quick_load", {"key:F9"}},
        {"screenshot", {"key:F12"}},
        {"toggle_fullscreen", {"key:F11", "key:Alt+Return"}},
        {"ui_accept", {"key:Return", "key:Keypad Enter", "key:Space", "pad:a"}},
        {"ui_cancel", {"key:Escape", "pad:b", "pad:start"}},
        {"ui_up", {"key:Up", "pad:dpup", "axis:lefty-"}},
        {"ui_down", {"key:Down", "pad:dpdown", "axis:lefty+"}},
        {"ui_left", {"key:Left", "pad:dpleft", "axis:leftx-"}},
        {"ui_right", {"key:Right", "pad:dpright", "axis:leftx+"}},
        {"ui_page_up", {"key:Page Up"}},
        {"ui_page_down", {"key:Page Down"}},
        {"ui_focus_next", {"key:Tab"}},
        {"ui_focus_prev", {"key:Shift+Tab"}},
        {"open_debugger", {"key:F1"}},
        {"open_log", {"key:F2"}},
        {"toggle_story_debugger", {"key:F3"}},
        {"open_vn_debugger", {"key:F4"}},
        {"open_city_debugger", {"key:F6"}},
        {"reload_content", {"key:Shift+R"}},
    };
    InputMap map;
    for (const auto& [action, bindings] : DEFAULTS) {
        // The action must exist before bind can find it. The result of bind is not looked at, so
        // an entry that parse refuses would just be absent from the map.
        map.add_action(action);
        for (const char* b : bindings)
            map.bind(action, b);
    }
    return map;
}

// Adding an action a second time changes nothing; its bindings and its place in the order stay.
void InputMap::add_action(const std::string& action) {
    if (!has_action(action))
        actions_.emplace_back(action, std::vector<Binding>{});
}

bool InputMap::has_action(std::string_view action) const {
    return std::any_of(actions_.begin(), actions_.end(), [&](const auto& a) { return a.first == action; });
}

std::vector<std::string> InputMap::get_actions() const {
    std::vector<std::string> out;
    for (const auto& a : actions_)
        out.push_back(a.first);
    return out;
}

bool InputMap::bind(std::string_view action, Binding binding) {
    for (auto& [name, bindings] : actions_)
        if (name == action) {
            // A binding the action already has is not added again, and the call still returns
            // true.
            if (std::find(bindings.begin(), bindings.end(), binding) == bindings.end())
                bindings.push_back(std::move(binding));
            return true;
        }
    return false;
}

// False means either text that is no binding or an unknown action. The reason from parse is
// dropped, so a caller that wants to show it calls parse itself.
bool InputMap::bind(std::string_view action, std::string_view binding_text) {
    Binding b;
    std::string error;
    return Binding::parse(binding_text, b, error) && bind(action, std::move(b));
}

const std::vector<InputMap::Binding>& InputMap::get_bindings(std::string_view action) const {
    // Static, so the reference returned for an unknown action stays valid. The one for a known
    // action points into actions_, and add_action can invalidate it when the vector grows.
    static const std::vector<Binding> NONE;
    for (const auto& [name, bindings] : actions_)
        if (name == action)
            return bindings;
    return NONE;
}

// The list is taken as given, so duplicates are not filtered out as they are in bind.
bool InputMap::set_bindings(std::string_view action, std::vector<Binding> bindings) {
    for (auto& [name, held] : actions_)
        if (name == action) {
            held = std::move(bindings);
            return true;
        }
    return false;
}

std::vector<std::string> InputMap::actions_for(const InputEvent& event) const {
    std::vector<std::string> out;
    // An action event carries its own name already and gets no bound actions.
    if (event.get_kind() == InputEvent::Kind::ACTION)
        return out;
    // any_of stops at the first binding that matches, so an action is listed once even if two of
    // its bindings fit the event.
    for (const auto& [name, bindings] : actions_)
        if (std::any_of(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.matches(event); }))
            out.push_back(name);
    return out;
}

// Replaces whatever list the event had, with an empty one if nothing matches.
void InputMap::annotate(InputEvent& event) const {
    event.set_bound_actions(actions_for(event));
}

Error InputMap::load_bindings(std::string_view text, std::string_view source) {
    IniFile file;
    if (file.parse(text, source) != OK) {
        Console::print_error(file.get_error_message());
        return ERR_PARSE_ERROR;
    }
    // Settings without this section are no fault, and the bindings stay as they are.
    if (!file.has_section(SECTION))
        return OK;
    // A separate pass over the text gathers the line numbers, which serve only the messages below.
    const std::map<std::string, int> lines = key_lines(text, SECTION);
    Error result = OK;
    for (const std::string& action : file.get_section_keys(SECTION)) {
        const auto line = lines.find(action);
        const std::string where =
            std::string(source) + ":" + std::to_string(line == lines.end() ? 0 : line->second);
        // Only prints and marks the result; the calling branch still has to skip the action
        // itself. Since result is never set back to OK, one fault decides the return value while
        // the actions after it are still loaded.
        auto fault = [&](const std::string& message) {
            Console::printf_error("{}: {}; {} keeps its bindings", where, message, action);
            result = ERR_PARSE_ERROR;
        };
        if (!has_action(action)) {
            Console::printf_error("{}: unknown action \"{}\"", where, action);
            result = ERR_PARSE_ERROR;
            continue;
        }
        const Variant value = file.get_value(SECTION, action);
        std::vector<std::string> texts;
        // A single string is treated as a list of one binding.
        if (value.is_string()) {
            texts.push_back(value.str());
        } else if (value.is_string_array() || value.is_array()) {
            const Array items = value.as_array();
            // One item that is no string refuses the whole list before any of its texts is parsed.
            if (std::any_of(items.begin(), items.end(), [](const Variant& v) { return !v.is_string(); })) {
                fault("the bindings must be strings");
                continue;
            }
            for (const Variant& v : items)
                texts.push_back(v.str());
        } else {
            fault(std::string("the bindings must be strings, not ") + value.type_name());
            continue;
        }
        // The new list is gathered here and replaces the old one only after all its texts have
        // parsed. With "key:A" and "foo" the second fails for want of a colon, and "key:A" is not
        // applied either. An empty array passes and leaves the action with no bindings.
        std::vector<Binding> parsed;
        std::string error;
        bool ok = true;
        for (const std::string& t : texts) {
            Binding b;
            if (!Binding::parse(t, b, error)) {
                fault(fmt::format("\"{}\": {}", t, error));
                ok = false;
                break;
            }
            parsed.push_back(std::move(b));
        }
        // The continue has to stand outside the loop over texts, where the break only ends that
        // loop.
        if (!ok)
            continue;
        for (auto& [name, bindings] : actions_)
            if (name == action) {
                // has_action was checked above, so this is reached for each action whose list
                // parsed.
                bindings = std::move(parsed);
                break;
            }
    }
    return result;
}

// The path doubles as the source name in the messages of load_bindings. A file that exists but
// cannot be read is reported here and its error code returned, with the bindings unchanged.
Error InputMap::load_file(const std::string& path) {
    if (!Files::exists(path))
        return OK;
    std::string text;
    if (Error err = Files::read_all(path, text); err != OK) {
        Console::printf_error("{}: the input bindings cannot be read ({})", path, error_name(err));
        return err;
    }
    return load_bindings(text, path);
}

} // namespace eng
