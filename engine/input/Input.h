#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace eng {

class SceneTree;

// Which input actions are held, and the way in for actions: a press or release is recorded and then
// delivered to the tree.
class Input {
public:
    explicit Input(SceneTree& tree) : tree_(tree) {}

    void action_press(const std::string& action);
    void action_release(const std::string& action);
    // A press followed by a release, as a tap of a key.
    void action_tap(const std::string& action);
    bool is_action_pressed(std::string_view action) const;

private:
    SceneTree& tree_;
    std::unordered_set<std::string> pressed_;
};

} // namespace eng
