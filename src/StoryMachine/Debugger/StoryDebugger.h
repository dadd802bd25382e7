#pragma once

#include "engine/ui/CanvasLayer.h"

#include <map>
#include <string>

class FFEvent;
class FFNode;
class Story;

namespace eng {
class Button;
class Control;
class ScrollContainer;
} // namespace eng

// The story debugger of debug builds, shown and hidden by "toggle_story_debugger" (F3): one row per node
// of the running story's tree, in the order of the file, that follows the runner (the node executing is
// selected and scrolled to) and, when the developer picks a row, makes the runner go to that node and
// execute it, walking on to the next pause when it does not pause itself.
class StoryDebugger : public eng::CanvasLayer {
    ENG_CLASS(StoryDebugger, eng::CanvasLayer)
public:
    static constexpr int LAYER = 101;

    explicit StoryDebugger(Story& story);

    // The row of a node path; none when the tree has no such node.
    eng::Button* get_item(const std::string& node_path) const;
    size_t get_item_count() const { return items_.size(); }
    // The path of the row selected, "" when none.
    const std::string& get_selected() const { return selected_; }

protected:
    void on_enter_tree() override;
    void on_input(eng::InputEvent& event) override;

private:
    void rebuild(const FFEvent* root);
    void add_rows(const FFEvent& event, int depth);
    void select(const FFNode* node);
    void node_selected(const FFNode* node, bool obverse);

    Story& story_;
    eng::ScrollContainer* scroll_;
    eng::Control* rows_;
    std::map<std::string, eng::Button*> items_;
    std::map<std::string, const FFNode*> nodes_;
    std::string selected_;
    // Set while the debugger itself selects a row, so that following the runner jumps nowhere.
    bool suppress_jump_ = false;
};
