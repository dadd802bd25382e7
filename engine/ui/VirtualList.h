#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A scrolling list of any number of rows that builds, lays out and draws only the rows in view. The
// rows come from a Source: their count, a view object per built row (the source's own laid-out
// content), the row built into a view at the list's width (which gives its height, unless the list
// has a fixed row height) and the row drawn from its view. The list holds a few views, about a view's
// worth of rows and a margin, and reuses the view of a row that left the view for the next row to come
// in, so its memory does not grow with the number of rows.
//
// The position is a row and the pixels of it above the view's top, not a pixel offset from the first
// row: scrolling measures only the rows it passes, and nothing is stored per row. The bar shows where
// the view lies among the rows by index.
//
// Input: the wheel, a drag (a press that moves further than DRAG_THRESHOLD), the up, down and page
// actions (and so the gamepad's pad), accept and a click on a row. The focused row is the list's own
// (kept while scrolling, moved by the keys, kept in view); a row the source calls inactive is neither
// lit under the pointer nor activated. Keys the list does not use go out through key_unhandled, so a
// screen around it can take them.
class VirtualList : public Control {
    ENG_CLASS(VirtualList, Control)
public:
    static constexpr double WHEEL_STEP = 120;
    static constexpr double DRAG_THRESHOLD = 12;
    static constexpr double SCROLL_BAR = 12;
    // Between the rows and the bar.
    static constexpr double GUTTER = 8;
    // Views kept at least, whatever the number of rows in view.
    static constexpr size_t MIN_VIEWS = 16;

    // A built row: what the source laid out for it.
    class RowView {
    public:
        virtual ~RowView() = default;
    };

    struct RowState {
        bool focused = false;
        bool hovered = false;
    };

    class Source {
    public:
        virtual ~Source() = default;
        virtual int get_row_count() const = 0;
        virtual std::unique_ptr<RowView> make_row_view() = 0;
        // Fills the view (possibly one another row had) with the row laid out at the width; its height.
        virtual double build_row(RowView& view, int index, double width) = 0;
        // The row at its place in the list's space; the list clips to itself.
        virtual void draw_row(Canvas& canvas, RowView& view, int index, const Rect2& rect,
                              RowState state) = 0;
        // Whether a click or accept on the row does something.
        virtual bool is_row_active(int /*index*/) const { return true; }
    };

    struct Placed {
        int index;
        double top;
        double height;
    };

    explicit VirtualList(std::string name = "VirtualList");
    ~VirtualList() override;

    // The rows to show (nullptr: none); the list starts at its first row.
    void set_source(Source* source);
    Source* get_source() const { return source_; }
    // The source's rows changed: every view is built again; the focus and the position keep their
    // rows where those still exist.
    void reload();
    // Pixels per row; 0 (the default): each row's built height.
    void set_row_height(double height);
    // Pixels a press must travel before it scrolls instead of clicking (DRAG_THRESHOLD by default; 0:
    // the rows follow the pointer at once and a screen around the list decides what a press picks).
    void set_drag_threshold(double pixels) { drag_threshold_ = pixels; }
    double get_drag_threshold() const { return drag_threshold_; }
    // Rows that do not fill the view sit at its bottom (a log whose newest row is last); else at its top.
    void set_align_end(bool align) {
        align_end_ = align;
        normalize();
    }

    // Towards the end for positive pixels; stops at either end. A list scrolled to its end stays there
    // as it grows, shrinks or is resized, until it is scrolled away.
    void scroll_by(double pixels);
    void scroll_to_start();
    void scroll_to_end();
    bool is_at_start() const;
    bool is_at_end();
    int get_first_row() const { return first_; }
    // Pixels of the first row above the view's top.
    double get_first_row_offset() const { return offset_; }
    // Pixels from the view's bottom down to the last row's: walks the rows below the view, so it is
    // for short lists and tests.
    double get_distance_to_end();

    void focus_row(int index);
    int get_focused_row() const { return focused_; }
    int get_hovered_row() const { return hovered_; }
    // The row at a point of the list; -1 between and outside the rows.
    int row_at(Vector2 point);
    // The rows in view, top to bottom, in the list's space.
    std::vector<Placed> get_visible_rows();
    // The width rows are built at.
    double get_row_width() const;
    // Views the list holds now: about a view of rows and a margin, whatever the number of rows.
    size_t get_view_count() const { return slots_.size(); }
    // Rows built so far (a view filled): to see that scrolling builds only the rows it shows.
    uint64_t get_build_count() const { return builds_; }

    // Takes a key event as the focused list does; true when it used it.
    bool take_key(InputEvent& event);

    // A click or accept on an active row.
    Signal<int> row_activated;
    // Asked to go further past the end: the wheel, page down or down on the last row, or a drag pulled
    // PULL_DISTANCE beyond it and let go.
    Signal<> end_overscrolled;
    Signal<InputEvent&> key_unhandled;
    Signal<> scrolled;

    static constexpr double PULL_DISTANCE = 160;

protected:
    void on_gui_input(InputEvent& event) override;
    void on_draw(Canvas& canvas) override;
    void on_hover_changed(bool hovered) override;

private:
    struct Slot {
        int index = -1;
        double height = 0;
        double width = -1;
        uint64_t revision = 0;
        std::unique_ptr<RowView> view;
    };

    int count() const;
    double view_height() const { return get_size().y; }
    // Views the list may hold: two views' worth of its shortest rows and a margin.
    size_t view_limit() const;
    // The row's slot, built now if no fresh one holds it.
    Slot& slot_of(int index);
    double height_of(int index);
    // Keeps the position within the rows: offset within its row, the last row no higher than the
    // view's bottom unless the rows are shorter than the view.
    void normalize();
    // normalize, then follow the end when the view reaches it.
    void settle();
    void place_end();
    void ensure_visible(int index);
    int row_nearest_middle();
    void set_hovered(int index);
    void take_pointer(InputEvent& event);
    void changed();

    Source* source_ = nullptr;
    std::vector<Slot> slots_;
    double row_height_ = 0;
    int first_ = 0;
    double offset_ = 0;
    bool follow_end_ = false;
    bool align_end_ = false;
    int focused_ = -1;
    int hovered_ = -1;
    uint64_t builds_ = 0;
    // The shortest row built so far (0: none yet), and the height the position was last kept for.
    double min_height_ = 0;
    double kept_height_ = -1;

    double drag_threshold_ = DRAG_THRESHOLD;
    bool pressing_ = false;
    bool dragging_ = false;
    int pressed_row_ = -1;
    double drag_distance_ = 0;
    double pull_ = 0;
};

} // namespace eng
