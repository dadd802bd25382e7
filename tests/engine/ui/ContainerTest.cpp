/*
 * Lays out small control trees and compares the resulting rectangles with pixel values worked out
 * by hand. A test adds controls to the fixture's tree, sets sizes and flags, then calls
 * update_layout(); the rectangles are read only after that call, since setting a property does not
 * itself place the children. Expected positions are relative to the parent unless
 * get_global_rect() is used. The sums rest on a starting viewport of 2560 x 1440 and a default
 * spacing of 16.
 */
#include "UiFixture.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"

using eng::Control;
using eng::Rect2;

namespace {

class ContainerTest : public UiFixture {
protected:
    // The minimum size is what a container has to honour. With the default SIZE_FILL a block fills
    // its slot but claims no spare width; a test passes SIZE_EXPAND_FILL for that.
    Control* block(Control* parent, double w, double h, int h_flags = Control::SIZE_FILL) {
        auto* c = parent->create_child<eng::ColorRect>("Block");
        c->set_custom_minimum_size({w, h});
        c->set_h_size_flags(h_flags);
        return c;
    }
};

} // namespace

TEST_F(ContainerTest, AnchorsAndOffsetsFollowTheParent) {
    auto* full = add<Control>("Full");
    full->set_anchors_and_offsets_preset(Control::Preset::FULL_RECT, 40);
    auto* corner = full->create_child<Control>("Corner");
    corner->set_size({200, 100});
    // The preset keeps the size already set and puts the margin between the corner and the
    // parent's edges: x = 2480 - 200 - 8 = 2272.
    corner->set_anchors_and_offsets_preset(Control::Preset::BOTTOM_RIGHT, 8);
    auto* middle = full->create_child<Control>("Middle");
    // No size is set here, so the minimum gives the 300 x 200 that is centred.
    middle->set_custom_minimum_size({300, 200});
    middle->set_anchors_and_offsets_preset(Control::Preset::CENTER);
    gui->update_layout();
    EXPECT_EQ(full->get_rect(), (Rect2{{40, 40}, {2480, 1360}}));
    EXPECT_EQ(corner->get_rect(), (Rect2{{2480 - 208, 1360 - 108}, {200, 100}}));
    EXPECT_EQ(middle->get_rect(), (Rect2{{1240 - 150, 680 - 100}, {300, 200}}));
    // Only the viewport changes. The anchors must carry it down both levels: 1920 - 2 x 40 = 1840
    // for the outer control.
    gui->set_viewport({{0, 0}, {1920, 1080}});
    gui->update_layout();
    EXPECT_EQ(full->get_rect(), (Rect2{{40, 40}, {1840, 1000}}));
    EXPECT_EQ(corner->get_global_rect().right(), 1920 - 40 - 8);
}

TEST_F(ContainerTest, BoxesShareTheRoomAndSayWhenTheySorted) {
    auto* row = add<eng::BoxContainer>("Row", false);
    int sorts = 0;
    // Sorts are counted but compared only with "at least" or "more than", so a layout may take
    // several passes.
    row->sort_children.connect([&] { ++sorts; });
    Control* a = block(row, 100, 50);
    Control* b = block(row, 100, 80, Control::SIZE_EXPAND_FILL);
    Control* c = block(row, 100, 50, Control::SIZE_EXPAND_FILL);
    c->set_stretch_ratio(3);
    // A height of 0 is below what the children need, so the row grows to its tallest child, 80.
    row->set_size({1000, 0});
    gui->update_layout();
    EXPECT_GE(sorts, 1);
    // 1000 - 300 - 2 x 16 = 668 left, shared 1 : 3.
    EXPECT_EQ(row->get_size(), (eng::Vector2{1000, 80}));
    EXPECT_EQ(a->get_rect(), (Rect2{{0, 0}, {100, 80}}));
    EXPECT_EQ(b->get_rect(), (Rect2{{116, 0}, {100 + 167, 80}}));
    // The stretch ratio divides the spare room, not the whole width: 668 / 4 = 167 for b and 501
    // for c, each on top of its minimum of 100. The row ends exactly at 399 + 601 = 1000.
    EXPECT_EQ(c->get_rect(), (Rect2{{116 + 267 + 16, 0}, {100 + 501, 80}}));
    // Nothing changed: no sort; a child's new minimum sorts again.
    const int before = sorts;
    gui->update_layout();
    EXPECT_EQ(sorts, before);
    a->set_custom_minimum_size({200, 50});
    gui->update_layout();
    EXPECT_GT(sorts, before);
    EXPECT_EQ(b->get_rect().position.x, 216);
    // Hidden children take no room.
    a->hide();
    gui->update_layout();
    // The separation after the hidden child goes too, otherwise b would start at 16.
    EXPECT_EQ(b->get_rect().position.x, 0);
}

TEST_F(ContainerTest, GridFlowMarginAndCenter) {
    auto* grid = add<eng::GridContainer>("Grid", 2);
    Control* g0 = block(grid, 100, 40);
    block(grid, 50, 60);
    Control* g2 = block(grid, 120, 10);
    gui->update_layout();
    // A column is as wide as its widest cell (120, 50) and a row as tall as its tallest (60, 10).
    // Three blocks in two columns leave the last cell empty.
    EXPECT_EQ(grid->get_size(), (eng::Vector2{120 + 16 + 50, 60 + 16 + 10}));
    EXPECT_EQ(g0->get_rect(), (Rect2{{0, 0}, {120, 60}}));
    EXPECT_EQ(g2->get_rect(), (Rect2{{0, 76}, {120, 10}}));

    auto* flow = add<eng::FlowContainer>("Flow");
    flow->set_size({300, 0});
    std::vector<Control*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(block(flow, 90, 30));
    gui->update_layout();
    // Three fit a line of 300 (90 + 16 + 90 + 16 + 90 = 302 does not): two a line.
    EXPECT_EQ(items[1]->get_rect().position, (eng::Vector2{106, 0}));
    EXPECT_EQ(items[2]->get_rect().position, (eng::Vector2{0, 46}));
    // Five items at two a line make three lines: 90 + 32 = 122.
    EXPECT_EQ(flow->get_size().y, 30 * 3 + 16 * 2);

    auto* margin = add<eng::MarginContainer>("Margin");
    Control* inside = block(margin, 10, 10);
    margin->set_size({200, 100});
    gui->update_layout();
    // The default margin of 16 is taken off both sides: 200 - 32 = 168 and 100 - 32 = 68.
    EXPECT_EQ(inside->get_rect(), (Rect2{{16, 16}, {168, 68}}));

    auto* center = add<eng::CenterContainer>("Center");
    Control* mid = block(center, 40, 20);
    center->set_size({200, 100});
    gui->update_layout();
    // Centring leaves the child at its minimum despite SIZE_FILL: (200 - 40) / 2 = 80.
    EXPECT_EQ(mid->get_rect(), (Rect2{{80, 40}, {40, 20}}));
}

TEST_F(ContainerTest, WrappedLabelsGrowToTheirText) {
    auto* column = add<eng::BoxContainer>("Column", true);
    // The width is fixed and the height left at 0, so any height the column ends with comes from
    // the wrapped text.
    column->set_size({400, 0});
    auto* label = column->create_child<eng::Label>(
        "Text", "灯笼在港口的风里轻轻摇晃，老街的石阶被雨洗得发亮。她停下脚步。");
    label->set_autowrap(true);
    gui->update_layout();
    EXPECT_EQ(label->get_size().x, 400);
    EXPECT_GT(label->get_layout().get_lines().size(), 1u);
    EXPECT_EQ(label->get_size().y, label->get_layout().get_size().y);
    EXPECT_EQ(column->get_size().y, label->get_size().y);
}
