#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {
class Fnv;
}
class FFDialog;
class FFEvent;
class FFNode;

// The dialog lines of one story tree, numbered in a fixed order, and a digest of the tree's shape. Both
// come only from what the trees of every language share (the kinds of the nodes, the events, the
// number of options of each menu), so a line has the same number in every language, while an edit that
// adds, removes or moves lines changes the shape. The index keeps its tree alive.
class DialogLineIndex {
public:
    DialogLineIndex() = default;
    explicit DialogLineIndex(std::shared_ptr<const FFEvent> tree);

    const FFEvent* get_tree() const { return tree_.get(); }
    // The line's number; -1 for a node that is no dialog line of this tree.
    int number_of(const FFNode* node) const;
    int get_line_count() const { return static_cast<int>(lines_.size()); }
    const FFDialog& get_line(int number) const { return *lines_[number]; }
    uint64_t get_shape() const { return shape_; }

private:
    void walk(const FFEvent& event, eng::Fnv& shape);

    std::shared_ptr<const FFEvent> tree_;
    std::vector<const FFDialog*> lines_;
    // Per event, the number of each of its lines by the line's index (-1 for other kinds): far fewer
    // entries than a map of every line, so a large tree is numbered quickly.
    std::unordered_map<const FFEvent*, std::vector<int>> numbers_;
    uint64_t shape_ = 0;
};
