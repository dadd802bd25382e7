/*
 * Numbers the dialog lines of a story tree in one depth-first walk, which also feeds the shape
 * digest. An event's own lines come first, then its child events in order, and number_of reverses
 * the mapping through the per-event tables.
 */
#include "StoryMachine/DialogLineIndex.h"

#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"

#include "engine/core/Fnv.h"

#include <string>

namespace {

// A marker of the shape digest that no node kind takes.
constexpr unsigned char EVENT_END = 0xfe;

} // namespace

DialogLineIndex::DialogLineIndex(std::shared_ptr<const FFEvent> tree) : tree_(std::move(tree)) {
    if (!tree_)
        return;
    eng::Fnv shape;
    walk(*tree_, shape);
    shape_ = shape.value();
}

void DialogLineIndex::walk(const FFEvent& event, eng::Fnv& shape) {
    // Lines of kinds dialog, choice, dialog in the first event get 0, -1, 1, so the table stays
    // parallel to event.lines.
    std::vector<int>& numbers = numbers_[&event];
    numbers.reserve(event.lines.size());
    for (const auto& line : event.lines) {
        shape.byte(static_cast<unsigned char>(line->kind()));
        int number = -1;
        if (line->kind() == FFNode::Kind::DIALOG) {
            number = static_cast<int>(lines_.size());
            lines_.push_back(static_cast<const FFDialog*>(line.get()));
        } else if (line->kind() == FFNode::Kind::CHOICE) {
            shape.add(std::to_string(static_cast<const FFChoice&>(*line).items.size()));
        }
        numbers.push_back(number);
    }
    for (const auto& child : event.events) {
        shape.add(child->name);
        walk(*child, shape);
        // The end marker separates nesting from sequence: without it, a child inside its sibling
        // could digest like one after it.
        shape.byte(EVENT_END);
    }
}

int DialogLineIndex::number_of(const FFNode* node) const {
    if (!node || node->kind() != FFNode::Kind::DIALOG || node->root != tree_.get())
        return -1;
    auto found = numbers_.find(static_cast<const FFDialog*>(node)->get_event());
    const int index = node->get_line_num();
    if (found == numbers_.end() || index < 0 || index >= static_cast<int>(found->second.size()))
        return -1;
    const int number = found->second[index];
    // The identity check rejects a node whose line index leads to a different line.
    return number >= 0 && lines_[number] == node ? number : -1;
}
