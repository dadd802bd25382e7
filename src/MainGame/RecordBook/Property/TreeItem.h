#pragma once

#include "engine/ui/BoxContainer.h"

namespace eng {
class Label;
}

// One row of a step tree and, below it, its child rows. The first child is the row itself (an indent,
// a decoration in the depth's colour and the sentence); a row with children joins their decorations to
// its own with lines.
class TreeItem : public eng::BoxContainer {
    ENG_CLASS(TreeItem, eng::BoxContainer)
public:
    static constexpr double INDENT = 80;

    TreeItem(int depth, std::string text, bool met = true);

    // The row colour of a depth (deeper rows take the last one).
    static eng::Color color_of(int depth);

    TreeItem* add_row(std::string text, bool met);

    int get_depth() const { return depth_; }
    const std::string& get_text() const;
    bool is_met() const { return met_; }
    eng::Color get_color() const { return color_; }
    // Draws the three connection points (top, middle, bottom) as dots.
    void set_show_ports(bool show);

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    // The decoration's rectangle in this item's space.
    eng::Rect2 decoration_rect() const;

    int depth_;
    bool met_;
    bool show_ports_ = false;
    eng::Color color_;
    eng::Control* row_;
    eng::Control* decoration_;
    eng::Label* label_;
};
