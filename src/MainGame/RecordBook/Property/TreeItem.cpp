/*
 * Builds a step tree out of nested boxes and paints what joins them. Each item holds its own row
 * first and its child items after it, and add_row nests an item one depth further in. The layout
 * places the rows; on_draw then reads those positions and paints the decorations and lines, since
 * the decoration control itself only reserves space.
 */
#include "MainGame/RecordBook/Property/TreeItem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleBox.h"

namespace {

constexpr double DECORATION = 20;
constexpr double LINE = 2;
constexpr double PORT_RADIUS = 5;

eng::StyleBox disc(eng::Color fill, eng::Color border, double radius) {
    eng::StyleBox box;
    box.bg = fill;
    box.border = border;
    // A fully transparent border gets width 0, which leaves a plain filled shape.
    box.border_width = border.a > 0 ? LINE : 0;
    box.corner_radius = radius;
    return box;
}

} // namespace

TreeItem::TreeItem(int depth, std::string text, bool met)
    : BoxContainer("TreeItem", true), depth_(depth), met_(met), color_(color_of(depth)) {
    set_theme_type_variation("BoxContainer");
    row_ = create_child<eng::BoxContainer>("Row", false);
    // The indent covers the full depth, not one step more than the parent: depth 2 gives 160.
    row_->create_child<eng::Control>("Indent")->set_custom_minimum_size({INDENT * depth, 0});
    decoration_ = row_->create_child<eng::Control>("Decoration");
    decoration_->set_custom_minimum_size({DECORATION, DECORATION});
    decoration_->set_v_size_flags(SIZE_SHRINK_CENTER);
    label_ = row_->create_child<eng::Label>("Label", std::move(text));
    label_->set_autowrap(true);
    label_->set_h_size_flags(SIZE_EXPAND_FILL);
    // The root looks the same whether met or not; the unmet style starts at depth 1.
    label_->set_theme_type_variation(depth == 0 ? "PlanRoot" : met ? "PlanStep" : "PlanStepUnmet");
    set_mouse_filter(MouseFilter::IGNORE);
}

eng::Color TreeItem::color_of(int depth) {
    static const eng::Color colors[] = {{0.75, 0.2, 0.2, 1}, {0.75, 0.4, 0.0, 1}, {0.2, 0.75, 0.2, 1}};
    // Depth 5 takes the colour of depth 2, and a negative depth that of the root.
    return colors[std::clamp(depth, 0, 2)];
}

TreeItem* TreeItem::add_row(std::string text, bool met) {
    return create_child<TreeItem>(depth_ + 1, std::move(text), met);
}

const std::string& TreeItem::get_text() const {
    return label_->get_text();
}

void TreeItem::set_show_ports(bool show) {
    show_ports_ = show;
    queue_redraw();
}

eng::Rect2 TreeItem::decoration_rect() const {
    // The decoration's position is relative to the row, so the row's own offset is added.
    return {row_->get_position() + decoration_->get_position(), decoration_->get_size()};
}

void TreeItem::on_draw(eng::Canvas& canvas) {
    const eng::Rect2 own = decoration_rect();
    const eng::Color clear{0, 0, 0, 0};
    // A met row gets a disc filled with its colour, an unmet one a dark disc with a coloured
    // outline.
    canvas.style_box(own, met_ ? disc(color_, clear, 6) : disc({0.06, 0.1, 0.18, 0.9}, color_, 6));
    const double x = own.position.x + own.size.x / 2;
    const double top = own.position.y + own.size.y;
    // This stays equal to top when no child is visible, and then no vertical line is drawn.
    double bottom = top;
    for (eng::Node* node : get_children()) {
        const auto* child = dynamic_cast<const TreeItem*>(node);
        if (!child || !child->is_visible())
            continue;
        const eng::Rect2 theirs = child->decoration_rect();
        // The child's rectangle is in the child's space; adding the child's position brings it
        // into this item's.
        const double y = child->get_position().y + theirs.position.y + theirs.size.y / 2;
        const double end = child->get_position().x + theirs.position.x;
        // Starts half a line left of the vertical line's centre and stops at the child's
        // decoration: x = 10 and end = 80 give a bar from 9, 71 wide, ending at 80.
        canvas.fill_rect({{x - LINE / 2, y - LINE / 2}, {end - x + LINE / 2, LINE}}, color_);
        bottom = y;
    }
    if (bottom > top) {
        canvas.fill_rect({{x - LINE / 2, top}, {LINE, bottom - top}}, color_);
        canvas.style_box({{x - 1, bottom - 1}, {2, 2}}, disc(color_, clear, 1));
    }
    if (show_ports_) {
        const auto port = [&](eng::Vector2 at, eng::Color c) {
            canvas.style_box({{at.x - PORT_RADIUS, at.y - PORT_RADIUS}, {2 * PORT_RADIUS, 2 * PORT_RADIUS}},
                             disc(c, clear, PORT_RADIUS));
        };
        port({x, own.position.y}, {1, 0, 0, 1});
        port({own.position.x, own.position.y + own.size.y / 2}, {0, 1, 0, 1});
        port({x, top}, {1, 1, 0, 1});
    }
}
