/*
 * Changes the bindings in the input map and stores those that differ from the defaults. rebind
 * works out the effect on every conflicting action before it touches the map, so a refusal leaves
 * nothing half done. Both rebind and restore_defaults update the map, save, and then emit changed,
 * so listeners see the finished map.
 */
#include "Global/GameSettings/KeyBindings.h"

#include "Global/GameSettings/GameSettings.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"

#include <algorithm>

namespace {

#ifdef NDEBUG
// Hides the developer actions from the list only: they stay in the map, so rebind still counts
// them as conflicts and may name one in its result.
constexpr bool LIST_DEVELOPER_ACTIONS = false;
#else
constexpr bool LIST_DEVELOPER_ACTIONS = true;
#endif
constexpr const char* DEVELOPER_ACTIONS[] = {"open_debugger",         "open_log",
                                             "toggle_story_debugger", "open_vn_debugger",
                                             "open_city_debugger",    "reload_content"};

bool is_developer_action(const std::string& action) {
    return std::find(std::begin(DEVELOPER_ACTIONS), std::end(DEVELOPER_ACTIONS), action) !=
           std::end(DEVELOPER_ACTIONS);
}

bool holds(const std::vector<KeyBindings::Binding>& list, const KeyBindings::Binding& b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

} // namespace

// The defaults are a separate map, so rebinding never shifts what is_default compares with. The
// map passed in is held by reference and must outlive this object.
KeyBindings::KeyBindings(eng::InputMap& map, std::string path)
    : map_(map), defaults_(eng::InputMap::with_defaults()), path_(std::move(path)) {}

std::vector<std::string> KeyBindings::get_actions() const {
    std::vector<std::string> out;
    for (const std::string& action : map_.get_actions()) {
        if (!LIST_DEVELOPER_ACTIONS && is_developer_action(action))
            continue;
        out.push_back(action);
    }
    return out;
}

const std::vector<KeyBindings::Binding>& KeyBindings::get_bindings(const std::string& action) const {
    return map_.get_bindings(action);
}

bool KeyBindings::same_group(const std::string& a, const std::string& b) {
    // Two ui_ actions match and so do two without the prefix; a mixed pair does not.
    return a.starts_with("ui_") == b.starts_with("ui_");
}

bool KeyBindings::is_default(const std::string& action) const {
    return map_.get_bindings(action) == defaults_.get_bindings(action);
}

KeyBindings::Result KeyBindings::rebind(const std::string& action, size_t slot, const Binding& binding) {
    std::vector<Binding> mine = map_.get_bindings(action);
    // A slot past the end would leave a gap, so it is turned down as UNCHANGED, like an unknown
    // action or a binding already held.
    if (!map_.has_action(action) || slot > mine.size() || holds(mine, binding))
        return {};
    const bool replacing = slot < mine.size();
    const Binding old = replacing ? mine[slot] : Binding{};
    // Every other action of the group that holds the binding, and what it is left with.
    std::vector<std::pair<std::string, std::vector<Binding>>> others;
    Result result{Outcome::CHANGED, {}};
    bool old_given = false;
    for (const std::string& other : map_.get_actions()) {
        if (other == action || !same_group(action, other))
            continue;
        std::vector<Binding> theirs = map_.get_bindings(other);
        auto it = std::find(theirs.begin(), theirs.end(), binding);
        if (it == theirs.end())
            continue;
        // If A holds K1 and B holds K2, giving A's slot K2 leaves B with K1. Only one action
        // receives the old binding, otherwise two of them would share it.
        if (replacing && !old_given && !holds(theirs, old)) {
            *it = old;
            old_given = true;
            result = {Outcome::SWAPPED, other};
        } else if (theirs.size() > 1) {
            theirs.erase(it);
            // The first action to give up the binding is the one reported, unless a swap is found,
            // which replaces it.
            if (result.outcome == Outcome::CHANGED)
                result = {Outcome::MOVED, other};
        } else {
            // The map is still untouched here, so the changes gathered so far are simply dropped.
            return {Outcome::REFUSED, other};
        }
        others.emplace_back(other, std::move(theirs));
    }
    if (replacing)
        mine[slot] = binding;
    else
        mine.push_back(binding);
    map_.set_bindings(action, std::move(mine));
    for (auto& [other, theirs] : others)
        map_.set_bindings(other, std::move(theirs));
    save();
    changed.emit();
    return result;
}

void KeyBindings::restore_defaults() {
    for (const std::string& action : defaults_.get_actions())
        map_.set_bindings(action, defaults_.get_bindings(action));
    save();
    changed.emit();
}

eng::Error KeyBindings::save() const {
    eng::IniFile file;
    if (eng::Files::exists(path_)) {
        std::string text;
        eng::Error err = GameSettings::read_text(path_, text);
        if (err == eng::OK)
            err = file.parse(text, path_);
        if (err != eng::OK) {
            eng::Console::printf_error("{}: the key bindings are not written: the file cannot be read ({})",
                                       path_, file.get_error_message());
            return err;
        }
    }
    // Cleared first so that an action back at its defaults loses its old entry.
    file.erase_section(eng::InputMap::SECTION);
    for (const std::string& action : map_.get_actions()) {
        if (is_default(action))
            continue;
        // An action stripped of its default bindings is stored as an empty list, which keeps it
        // distinct from one left alone.
        eng::StringArray texts;
        for (const Binding& b : map_.get_bindings(action))
            texts.push_back(b.to_text());
        file.set_value(eng::InputMap::SECTION, action, texts);
    }
    eng::Error err = eng::Files::make_dirs(eng::Files::parent_dir(path_));
    if (err == eng::OK)
        err = file.save(path_);
    if (err != eng::OK)
        eng::Console::printf_error("{}: the key bindings could not be written ({})", path_,
                                   eng::error_name(err));
    return err;
}
