#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace eng {

class InputEvent;
class InputMap;
class SceneTree;

// Which input actions are held, and the way in for input: an action press or release, or a device
// event, is recorded and then delivered to the tree.
class Input {
public:
    explicit Input(SceneTree& tree) : tree_(tree) {}

    // Device events without bound actions get theirs from the map (nullptr: none).
    void set_map(const InputMap* map) { map_ = map; }
    const InputMap* get_map() const { return map_; }

    void action_press(const std::string& action);
    void action_release(const std::string& action);
    // A press followed by a release, as a tap of a key.
    void action_tap(const std::string& action);
    // A device event: its bound actions are held while it is down (a wheel step holds nothing), then
    // the tree gets it.
    void parse_input_event(InputEvent& event);
    // Releases every held action, each with its release event (the window lost the focus).
    void release_all();
    bool is_action_pressed(std::string_view action) const;

private:
    SceneTree& tree_;
    const InputMap* map_ = nullptr;
    std::unordered_set<std::string> pressed_;
};

} // namespace eng
