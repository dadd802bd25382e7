#include "StoryMachine/DialogLineIndex.h"

#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"

#include "engine/core/Fnv.h"

#include <string>

namespace {

// Markers of the shape digest that no node kind takes.
constexpr unsigned char EVENT_END = 0xfe;

void walk(const FFEvent& event, eng::Fnv& shape, std::vector<const FFDialog*>& lines) {
    for (const auto& line : event.lines) {
        shape.byte(static_cast<unsigned char>(line->kind()));
        if (line->kind() == FFNode::Kind::DIALOG)
            lines.push_back(static_cast<const FFDialog*>(line.get()));
        else if (line->kind() == FFNode::Kind::CHOICE)
            shape.add(std::to_string(static_cast<const FFChoice&>(*line).items.size()));
    }
    for (const auto& child : event.events) {
        shape.add(child->name);
        walk(*child, shape, lines);
        shape.byte(EVENT_END);
    }
}

} // namespace

DialogLineIndex::DialogLineIndex(std::shared_ptr<const FFEvent> tree) : tree_(std::move(tree)) {
    if (!tree_)
        return;
    eng::Fnv shape;
    walk(*tree_, shape, lines_);
    shape_ = shape.value();
    numbers_.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i)
        numbers_.emplace(lines_[i], static_cast<int>(i));
}

int DialogLineIndex::number_of(const FFNode* node) const {
    auto found = numbers_.find(node);
    return found == numbers_.end() ? -1 : found->second;
}
