#pragma once

#include "engine/ui/BoxContainer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NodeControl;

namespace eng {
class Label;
} // namespace eng

// A list of the debug panel: one control per member of a node group, in group order, in a scrolled
// column under a label "%d %s" with the number of controls shown and the group's name. A filter, when
// set, decides which controls are shown.
class NodeBox : public eng::BoxContainer {
    ENG_CLASS(NodeBox, eng::BoxContainer)
public:
    using Make = std::function<std::unique_ptr<NodeControl>(eng::Node&)>;
    using Filter = std::function<bool(const NodeControl&)>;

    NodeBox(std::string name, Make make, std::string group = "Event");

    const std::string& get_group() const { return group_; }
    // Makes the controls again from the group's members of the tree (none outside a tree); done on
    // entering the tree.
    void build();
    // Every control reads its node again; then the filter.
    void refresh();
    void set_filter(Filter filter);
    // Shows the controls the filter keeps and counts them in the label.
    void filter();

    std::vector<NodeControl*> get_controls() const;
    std::vector<NodeControl*> get_shown() const;
    std::string get_count_text() const;
    eng::Label* get_count_label() const { return count_; }

protected:
    void on_enter_tree() override;

private:
    Make make_;
    std::string group_;
    Filter filter_;
    eng::Label* count_;
    eng::Control* rows_;
};
