/*
 * Keeps a scrolled list of rows made by a caller-supplied factory from the members of a node
 * group. Entering the tree builds the rows; refresh() updates existing rows without adding or
 * removing any, so a changed group needs build(). Both end in filter(), which keeps row visibility
 * and the count label in step.
 */
#include "SimLogic/RuntimeEditor/NodeBox.h"

#include "SimLogic/RuntimeEditor/NodeControl.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"

#include <fmt/format.h>

NodeBox::NodeBox(std::string name, Make make, std::string group)
    : eng::BoxContainer(std::move(name), true), make_(std::move(make)), group_(std::move(group)) {
    count_ = create_child<eng::Label>("Count");
    count_->set_theme_type_variation("Caption");
    auto* scroll = create_child<eng::ScrollContainer>("Scroll");
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    rows_ = scroll->create_child<eng::BoxContainer>("Rows", true);
    rows_->set_h_size_flags(SIZE_EXPAND_FILL);
    set_v_size_flags(SIZE_EXPAND_FILL);
    // With no rows yet, this gives the label its first text, such as "0 Event".
    filter();
}

void NodeBox::on_enter_tree() {
    eng::BoxContainer::on_enter_tree();
    build();
}

// Empties the list first so that building again leaves no duplicates. A null result from the
// factory means the member gets no row.
void NodeBox::build() {
    while (!rows_->get_children().empty())
        rows_->remove_child(rows_->get_children().back());
    if (eng::SceneTree* tree = get_tree())
        for (eng::Node* member : tree->get_nodes_in_group(group_))
            if (std::unique_ptr<NodeControl> control = make_(*member))
                rows_->add_child(std::move(control));
    filter();
}

void NodeBox::refresh() {
    for (NodeControl* control : get_controls())
        control->refresh();
    filter();
}

void NodeBox::set_filter(Filter filter) {
    filter_ = std::move(filter);
    // The parameter hides the method of the same name, hence the explicit this.
    this->filter();
}

// Without a filter each row is shown. The bool adds 0 or 1, so three kept rows out of ten in group
// "Event" read "3 Event".
void NodeBox::filter() {
    int shown = 0;
    for (NodeControl* control : get_controls()) {
        const bool visible = !filter_ || filter_(*control);
        control->set_visible(visible);
        shown += visible;
    }
    count_->set_text(fmt::format("{} {}", shown, group_));
}

std::vector<NodeControl*> NodeBox::get_controls() const {
    std::vector<NodeControl*> out;
    for (eng::Node* child : rows_->get_children())
        if (auto* control = dynamic_cast<NodeControl*>(child))
            out.push_back(control);
    return out;
}

std::vector<NodeControl*> NodeBox::get_shown() const {
    std::vector<NodeControl*> out;
    for (NodeControl* control : get_controls())
        if (control->is_visible())
            out.push_back(control);
    return out;
}

std::string NodeBox::get_count_text() const {
    return count_->get_text();
}
