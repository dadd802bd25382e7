/*
 * Checks a list that builds views only for the rows near its viewport. A recording source gives
 * each row a height computed from its index and notes which rows were built and drawn, so the
 * tests can compare the list's work and geometry with known numbers. The fixture hands the source
 * to the list, drives it by direct calls or by input sent through the tree, and collects its
 * signals in counters. The list works from a pointer to the source, so a source made inside a loop
 * is detached before it goes out of scope.
 */
#include "engine/ui/VirtualList.h"

#include "UiFixture.h"
#include "engine/ui/Canvas.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Rows of 30 to 70 pixels by index, none stored: what the list built and drew is recorded.
class Rows : public eng::VirtualList::Source {
public:
    // Remembers which row and width it was last built for. Views are reused for other rows, so
    // draw_row can tell whether the list built this one again for the row it now draws.
    struct View : eng::VirtualList::RowView {
        int index = -1;
        double width = 0;
    };

    explicit Rows(int n) : count(n) {}
    // Heights repeat every five rows as 30, 50, 70, 40, 60, which is 250 px per five. Tests rely
    // on this: 100 rows are 5000 px tall, and the last five of them fill 250 of the view's 300 px.
    static double height(int index) { return 30 + (index * 7 % 5) * 10; }

    int get_row_count() const override { return count; }
    std::unique_ptr<eng::VirtualList::RowView> make_row_view() override {
        ++views_made;
        return std::make_unique<View>();
    }
    double build_row(eng::VirtualList::RowView& view, int index, double width) override {
        // The list only hands back views that make_row_view made, so the cast holds.
        auto& v = static_cast<View&>(view);
        v.index = index;
        v.width = width;
        built.push_back(index);
        return height(index);
    }
    void draw_row(eng::Canvas& canvas, eng::VirtualList::RowView& view, int index, const eng::Rect2& rect,
                  eng::VirtualList::RowState state) override {
        EXPECT_EQ(static_cast<View&>(view).index, index) << "drawn from another row's view";
        drawn.push_back(index);
        canvas.fill_rect(rect, state.focused ? eng::Color{1, 1, 0, 1} : eng::Color{0, 0, 1, 1});
    }
    // Rows 5, 15, 25 and so on are inactive: they can hold the focus, but neither light up nor
    // activate.
    bool is_row_active(int index) const override { return index % 10 != 5; }

    // Public and changeable, so a test can grow or shrink the list; the list learns of it through
    // reload().
    int count;
    int views_made = 0;
    std::vector<int> built;
    std::vector<int> drawn;
};

// A 400x300 list at (100, 100).
class VirtualListTest : public UiFixture {
protected:
    static constexpr eng::Vector2 AT{100, 100};
    static constexpr double VIEW = 300;

    void SetUp() override {
        list = add<eng::VirtualList>();
        place(list, {AT, {400, VIEW}});
        list->connect(list->row_activated, [this](int index) { activated.push_back(index); });
        list->connect(list->end_overscrolled, [this] { ++overscrolled; });
    }
    void show(Rows& rows) {
        list->set_source(&rows);
        // Action events go to the focused control, so without this the key tests would not reach
        // the list.
        list->grab_focus();
    }
    // A point on the row in view, in the window's space.
    eng::Vector2 point_of(int index) {
        // Window coordinates, from a row top that is relative to the view. A first row partly
        // scrolled off has a negative top, so it is raised to 0: with top -10 the point lies 5 px
        // below the view's edge, still on that row.
        for (const eng::VirtualList::Placed& p : list->get_visible_rows())
            if (p.index == index)
                return {AT.x + 50, AT.y + std::max(0.0, p.top) + 5};
        // This also makes the call an assertion: tests call it just to check that a row is in
        // view. ADD_FAILURE is used because ASSERT macros cannot return from a function with a
        // value.
        ADD_FAILURE() << "row " << index << " is not in view";
        return {};
    }
    // The rows in view follow each other and fill the view from its top.
    void expect_view_filled() {
        // Holds only for rows at least as tall as the view together; shorter content leaves part
        // of it empty.
        const auto shown = list->get_visible_rows();
        ASSERT_FALSE(shown.empty());
        // The first row starts at or above the view's top and ends below it, so it is the first
        // one really visible.
        EXPECT_LE(shown.front().top, 0);
        EXPECT_GT(shown.front().top + shown.front().height, 0);
        for (size_t i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].index, shown[i - 1].index + 1);
            EXPECT_DOUBLE_EQ(shown[i].top, shown[i - 1].top + shown[i - 1].height);
        }
        // Tops are sums of many doubles, so the last edge may miss 300 by a rounding error.
        EXPECT_GE(shown.back().top + shown.back().height, VIEW - 1e-9);
    }

    eng::VirtualList* list = nullptr;
    std::vector<int> activated;
    int overscrolled = 0;
};

TEST_F(VirtualListTest, BuildsAndDrawsOnlyTheRowsInViewWhateverTheirNumber) {
    // Two views' worth of the shortest rows and a margin.
    const size_t views = 2 * static_cast<size_t>(VIEW / 30) + 4;
    // Ten rows are 500 px tall, so the 3700 px scrolled below run into the top after 200 px; the
    // larger lists travel the whole way.
    for (int n : {10, 10'000, 1'000'000}) {
        SCOPED_TRACE(n);
        Rows rows(n);
        show(rows);
        list->scroll_to_end();
        expect_view_filled();
        EXPECT_EQ(list->get_visible_rows().back().index, n - 1);
        // Forgets what reaching the end built, so the bound below counts the scrolling alone.
        rows.built.clear();
        for (int i = 0; i < 100; ++i)
            list->scroll_by(-37);
        expect_view_filled();
        // 3700 px of rows 30 to 70 px tall: at most 124 rows passed over, and the view's own.
        EXPECT_LE(rows.built.size(), 124u + 2 * 11) << "scrolling builds the rows it passes, no more";
        rows.drawn.clear();
        gui->draw();
        const auto shown = list->get_visible_rows();
        EXPECT_EQ(rows.drawn.size(), shown.size());
        EXPECT_EQ(rows.drawn.front(), shown.front().index);
        EXPECT_LE(list->get_view_count(), views) << "the views held do not grow with the rows";
        // The source dies at the end of this pass while the list lives on, so the list must let go
        // of its pointer first.
        list->set_source(nullptr);
    }
}

TEST_F(VirtualListTest, ScrollingStopsAtBothEndsAndComesBackToTheSamePlace) {
    Rows rows(200);
    show(rows);
    EXPECT_TRUE(list->is_at_start());
    list->scroll_by(-500);
    EXPECT_TRUE(list->is_at_start()) << "nothing above the first row";

    // Twenty rows take 1000 px and the next four 190, so this stops 44.5 px into row 24, which is
    // 60 px tall.
    list->scroll_by(1234.5);
    const int first = list->get_first_row();
    const double offset = list->get_first_row_offset();
    const double to_end = list->get_distance_to_end();
    list->scroll_by(987);
    EXPECT_DOUBLE_EQ(list->get_distance_to_end(), to_end - 987);
    // Going back crosses the same rows upwards, where each row's height has to be added above the
    // first one; an error there would show as a shifted offset.
    list->scroll_by(-987);
    EXPECT_EQ(list->get_first_row(), first);
    EXPECT_NEAR(list->get_first_row_offset(), offset, 1e-9) << "row boundaries crossed both ways";
    EXPECT_LT(offset, Rows::height(first));

    // Far more than the 10000 px of content, so the list has to stop at the end and not pass it.
    list->scroll_by(1e7);
    EXPECT_TRUE(list->is_at_end());
    EXPECT_DOUBLE_EQ(list->get_distance_to_end(), 0);
    expect_view_filled();
    const auto shown = list->get_visible_rows();
    EXPECT_DOUBLE_EQ(shown.back().top + shown.back().height, VIEW) << "the last row ends at the bottom";

    // Three rows are 30 + 50 + 70 = 150 px, half the view, so there is nowhere to scroll.
    Rows few(3);
    show(few);
    list->scroll_by(100);
    EXPECT_TRUE(list->is_at_start());
    EXPECT_TRUE(list->is_at_end()) << "rows shorter than the view: both ends at once";
    EXPECT_DOUBLE_EQ(list->get_visible_rows().front().top, 0);
    // The 150 px of rows now start 150 px down the view, and a scroll must not pull them from
    // there.
    list->set_align_end(true);
    const auto low = list->get_visible_rows();
    EXPECT_DOUBLE_EQ(low.back().top + low.back().height, VIEW) << "aligned to the end: at the bottom";
    EXPECT_EQ(list->row_at({10, 5}), -1) << "nothing above them";
    list->scroll_by(-50);
    EXPECT_DOUBLE_EQ(list->get_visible_rows().front().top, low.front().top);
}

TEST_F(VirtualListTest, AListAtItsEndStaysThereAsItGrowsAndIsResized) {
    Rows rows(50);
    show(rows);
    list->scroll_to_end();
    // The source changes first and reload() tells the list, which must notice that it was at the
    // end before the new rows came.
    rows.count = 80;
    list->reload();
    EXPECT_TRUE(list->is_at_end());
    EXPECT_EQ(list->get_visible_rows().back().index, 79);
    // A taller view shows more rows; they have to come in above, as there are none below the last.
    place(list, {AT, {400, 500}});
    EXPECT_EQ(list->get_visible_rows().back().index, 79) << "taller: still ends with the last row";
    EXPECT_TRUE(list->is_at_end());

    // 200 px off the end is enough to stop following it, so the first row must keep its place when
    // ten rows are added below.
    list->scroll_by(-200);
    const int first = list->get_first_row();
    rows.count = 90;
    list->reload();
    EXPECT_EQ(list->get_first_row(), first) << "scrolled away from the end, new rows do not move it";
    EXPECT_FALSE(list->is_at_end());
}

TEST_F(VirtualListTest, RowsAreBuiltAgainAtANewWidth) {
    Rows rows(20);
    show(rows);
    // Builds the rows at the first width, so the builds counted later come from the change of
    // width.
    gui->draw();
    place(list, {AT, {600, VIEW}});
    rows.built.clear();
    gui->draw();
    EXPECT_FALSE(rows.built.empty());
    EXPECT_DOUBLE_EQ(list->get_row_width(), 600 - eng::VirtualList::SCROLL_BAR - eng::VirtualList::GUTTER);
    rows.built.clear();
    gui->draw();
    EXPECT_TRUE(rows.built.empty()) << "an unchanged frame builds nothing";
}

TEST_F(VirtualListTest, KeysMoveTheFocusAndKeepItInView) {
    Rows rows(10'000);
    show(rows);
    list->focus_row(0);
    for (int i = 0; i < 30; ++i)
        action("ui_down");
    EXPECT_EQ(list->get_focused_row(), 30);
    // Thirty rows down is about 1500 px, so the list must have scrolled to keep up with the focus.
    point_of(30);
    action("ui_page_down");
    const int after_page = list->get_focused_row();
    EXPECT_GT(after_page, 30) << "a page down focuses the row in the view's middle";
    point_of(after_page);

    list->focus_row(5000);
    point_of(5000);
    // 2000 px is some 40 rows, so the focused row is now far out of view. The next key moves on
    // from row 5000, not from what is visible, and brings its target back into view.
    list->scroll_by(-2000);
    EXPECT_EQ(list->get_focused_row(), 5000) << "scrolling keeps the focus where it was";
    action("ui_up");
    EXPECT_EQ(list->get_focused_row(), 4999);
    point_of(4999);

    // The focus is on row 4999, past the new end, and is pulled back to the last row. With no rows
    // left there is nothing to focus and it becomes -1.
    rows.count = 100;
    list->reload();
    EXPECT_EQ(list->get_focused_row(), 99) << "fewer rows: the focus on the last";
    rows.count = 0;
    list->reload();
    EXPECT_EQ(list->get_focused_row(), -1);
    EXPECT_TRUE(list->get_visible_rows().empty());
}

// Each way of the pointer and the keys, from the list scrolled to its end with the last row focused.
TEST_F(VirtualListTest, PointerAndKeysDoWhatTheyAsk) {
    // What to do, and what it must leave behind: the rows activated, how often the end was pulled
    // past, and whether the list still stands at its end.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<int> activated;
        int overscrolled;
        bool at_end;
    };
    // With 100 rows scrolled to the end, row 97 spans 130 to 200 px of the view, so this point
    // lies on an active row. The drags start here and still must not activate it.
    const eng::Vector2 middle{AT.x + 200, AT.y + 150};
    const std::vector<Case> cases = {
        {"the wheel up", [&] { wheel(middle, 1); }, {}, 0, false},
        {"the wheel down at the end", [&] { wheel(middle, -1); }, {}, 1, true},
        {"down on the last row", [&] { action("ui_down"); }, {}, 1, true},
        {"page down at the end", [&] { action("ui_page_down"); }, {}, 1, true},
        {"page up", [&] { action("ui_page_up"); }, {}, 0, false},
        {"accept on the last row", [&] { action("ui_accept"); }, {99}, 0, true},
        {"accept on an inactive row",
         [&] {
             action("ui_up");
             action("ui_up");
             action("ui_up");
             action("ui_up");
             action("ui_accept");
         },
         {},
         0,
         true},
        {"a click on a row", [&] { click(point_of(97)); }, {97}, 0, true},
        {"a click on an inactive row", [&] { click(point_of(95)); }, {}, 0, true},
        {"a drag down",
         [&] {
             // The content follows the pointer 100 px down, away from the end.
             mouse(middle, true);
             for (int i = 1; i <= 4; ++i)
                 move({middle.x, middle.y + 25 * i}, {0, 25});
             mouse({middle.x, middle.y + 100}, false);
         },
         {},
         0,
         false},
        {"a drag pulled up past the end",
         [&] {
             // The list cannot move further, so 180 px of pull is reported, and just once although
             // six moves arrive.
             mouse(middle, true);
             for (int i = 1; i <= 6; ++i)
                 move({middle.x, middle.y - 30 * i}, {0, -30});
             mouse({middle.x, middle.y - 180}, false);
         },
         {},
         1,
         true},
        {"a short drag up",
         [&] {
             // 40 px past the end is too little to count as a pull, and moving that far keeps the
             // release from being a click.
             mouse(middle, true);
             move({middle.x, middle.y - 40}, {0, -40});
             mouse({middle.x, middle.y - 40}, false);
         },
         {},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows(100);
        show(rows);
        list->scroll_to_end();
        list->focus_row(99);
        // Reaching the starting state may send signals too; only those of the action itself are
        // compared.
        activated.clear();
        overscrolled = 0;
        c.act();
        EXPECT_EQ(activated, c.activated);
        EXPECT_EQ(overscrolled, c.overscrolled);
        EXPECT_EQ(list->is_at_end(), c.at_end);
        list->set_source(nullptr);
    }
}

TEST_F(VirtualListTest, TheHoverLightsActiveRowsOnlyAndKeysItDoesNotUseGoOut) {
    Rows rows(100);
    show(rows);
    move(point_of(2));
    EXPECT_EQ(list->get_hovered_row(), 2);
    move(point_of(5));
    EXPECT_EQ(list->get_hovered_row(), -1) << "an inactive row is not lit";
    // Ten pixels down the view is row 0, an active row, so it is the horizontal position alone
    // that keeps it unlit.
    move({AT.x + 390, AT.y + 10});
    EXPECT_EQ(list->get_hovered_row(), -1) << "over the bar";

    std::vector<std::string> out;
    // Only presses are noted, as device() sends a release as well and each key would otherwise
    // count twice.
    list->connect(list->key_unhandled, [&](eng::InputEvent& e) {
        if (e.is_pressed())
            out.push_back(e.get_bound_actions().empty() ? "" : e.get_bound_actions().front());
    });
    device(eng::InputEvent::Kind::KEY, "Escape", {"ui_cancel"});
    // The list uses this one to move its focus, so it must not come out.
    device(eng::InputEvent::Kind::KEY, "Down", {"ui_down"});
    EXPECT_EQ(out, std::vector<std::string>{"ui_cancel"});
}

} // namespace
