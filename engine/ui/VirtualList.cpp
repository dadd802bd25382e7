/*
 * Turns a position, held as a first row and a pixel offset into it, into a set of placed rows, and
 * turns keys, wheel and drags into changes of that position. Row heights come through height_of,
 * which builds a row on demand in a small pool of slots unless the height is fixed. Code that
 * moves the position sets first_ and offset_ roughly, then calls normalize or settle to bring them
 * back within the rows. Drawing and hit tests share get_visible_rows, which normalizes again if
 * the view's height has changed since.
 */
#include "engine/ui/VirtualList.h"

#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {

namespace {

// Rows shorter than this count as this tall when the number of views is chosen.
constexpr double SHORTEST_ROW = 8;

// Pressed, or held down and repeating.
bool held(const InputEvent& e, std::string_view action) {
    return e.is_pressed() && e.is_action(action);
}

} // namespace

VirtualList::VirtualList(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::ALL);
    // A click outside the rows (the right button, say) goes on to the screen around the list.
    set_mouse_filter(MouseFilter::PASS);
    set_clip_contents(true);
}

VirtualList::~VirtualList() = default;

// The source is held by plain pointer and not owned, so it must outlive its use here. Slots go
// before normalize runs, because that may build rows and must not hand the former source's views
// to the new one.
void VirtualList::set_source(Source* source) {
    source_ = source;
    slots_.clear();
    first_ = 0;
    offset_ = 0;
    focused_ = -1;
    hovered_ = -1;
    min_height_ = 0;
    follow_end_ = false;
    normalize();
    changed();
}

void VirtualList::reload() {
    // The views stay for the rows to come; what they hold is no row's any more.
    for (Slot& slot : slots_)
        slot.index = -1;
    // With 10 rows left a focus of 14 becomes 9, while -1 (no focus) stays -1.
    const int n = count();
    focused_ = n == 0 ? -1 : std::min(focused_, n - 1);
    hovered_ = -1;
    // A press begun before the reload is dropped, so its release can't activate a row that now
    // stands for something else.
    pressing_ = dragging_ = false;
    normalize();
    changed();
}

// Goes through reload because the slots cache heights measured under the old setting.
void VirtualList::set_row_height(double height) {
    row_height_ = std::max(0.0, height);
    reload();
}

int VirtualList::count() const {
    return source_ ? std::max(0, source_->get_row_count()) : 0;
}

double VirtualList::get_row_width() const {
    return std::max(1.0, get_size().x - SCROLL_BAR - GUTTER);
}

// A view 600 high whose shortest row is 30 gives 2 * 20 + 4 = 44 views. Before any row is built
// SHORTEST_ROW stands in, giving 2 * 75 + 4 = 154.
size_t VirtualList::view_limit() const {
    const double shortest = std::max(SHORTEST_ROW, min_height_ > 0 ? min_height_ : SHORTEST_ROW);
    return std::max(MIN_VIEWS, 2 * static_cast<size_t>(std::ceil(view_height() / shortest)) + 4);
}

// The reference points into slots_, and a later call may grow that vector or give the slot to
// another row, so use it before asking for another row. Needs a source and an index within the
// rows.
VirtualList::Slot& VirtualList::slot_of(int index) {
    const double width = get_row_width();
    const uint64_t revision = get_theme_revision();
    Slot* found = nullptr;
    for (Slot& slot : slots_)
        if (slot.index == index) {
            found = &slot;
            break;
        }
    // A slot with the right row but an old width or theme revision is filled again in place, so
    // one row doesn't end up in two slots.
    if (found && found->width == width && found->revision == revision)
        return *found;
    if (!found) {
        // A free view, a new one while under the limit, else the view of the row farthest from the view.
        for (Slot& slot : slots_)
            if (slot.index < 0) {
                found = &slot;
                break;
            }
        if (!found && slots_.size() < view_limit()) {
            slots_.push_back({});
            found = &slots_.back();
            found->view = source_->make_row_view();
        }
        if (!found) {
            found = &slots_.front();
            // Distance is counted in rows from first_, so the rows around the view keep their
            // slots while a long walk reuses the far ones.
            for (Slot& slot : slots_)
                if (std::abs(slot.index - first_) > std::abs(found->index - first_))
                    found = &slot;
        }
    }
    found->index = index;
    found->width = width;
    found->revision = revision;
    const double built = source_->build_row(*found->view, index, width);
    ++builds_;
    // The source builds the row even under a fixed height; its measure is just ignored then. The
    // floor of one pixel makes every row use up some of the view, so loops that fill the view stop
    // after a bounded number of rows.
    found->height = row_height_ > 0 ? row_height_ : std::max(1.0, built);
    if (min_height_ <= 0 || found->height < min_height_)
        min_height_ = found->height;
    return *found;
}

double VirtualList::height_of(int index) {
    // A fixed height answers without building, so walking over many rows costs no source calls.
    return row_height_ > 0 ? row_height_ : slot_of(index).height;
}

// --- Position ---

void VirtualList::normalize() {
    // Noted first, so that get_visible_rows can tell by comparison whether the view was resized
    // since.
    kept_height_ = view_height();
    const int n = count();
    if (n == 0) {
        first_ = 0;
        offset_ = 0;
        return;
    }
    if (follow_end_) {
        place_end();
        return;
    }
    first_ = std::clamp(first_, 0, n - 1);
    // A negative offset borrows the heights of earlier rows: row 5 at -30 with a row 4 of 40
    // becomes row 4 at 10. What is still negative at row 0 is cut to 0.
    while (offset_ < 0 && first_ > 0)
        offset_ += height_of(--first_);
    offset_ = std::max(0.0, offset_);
    // The reverse carry: an offset of 70 in a row of 40 becomes 30 in the next row. It stops at
    // the last row, and the check below pulls the position back if that leaves a gap.
    while (first_ < n - 1 && offset_ >= height_of(first_))
        offset_ -= height_of(first_++);
    const double view = view_height();
    double bottom = -offset_;
    for (int i = first_; i < n && bottom < view; ++i)
        bottom += height_of(i);
    if (bottom < view)
        place_end();
}

void VirtualList::settle() {
    // Cleared before normalize, which would otherwise jump back to the end and undo the scroll
    // just made.
    follow_end_ = false;
    normalize();
    follow_end_ = is_at_end();
}

// Walks up from the last row until the view is filled. With a view of 100 and five rows of 40, top
// goes 60, 20, -20, so row 2 comes first with 20 pixels hidden.
void VirtualList::place_end() {
    double top = view_height();
    int i = count();
    while (i > 0 && top > 0)
        top -= height_of(--i);
    // Room left above the first row: the rows are shorter than the view.
    first_ = top > 0 ? 0 : i;
    // With align_end_ the offset turns negative: rows 70 high in a view of 100 give -30, so the
    // first row starts 30 below the top.
    offset_ = top > 0 ? (align_end_ ? -top : 0) : -top;
}

void VirtualList::scroll_by(double pixels) {
    if (pixels == 0)
        return;
    offset_ += pixels;
    settle();
    changed();
}

void VirtualList::scroll_to_start() {
    first_ = 0;
    offset_ = 0;
    // If all the rows fit, the start is also the end, and settle turns following on.
    settle();
    changed();
}

void VirtualList::scroll_to_end() {
    follow_end_ = true;
    normalize();
    changed();
}

bool VirtualList::is_at_start() const {
    // Uses <= because the offset is negative when short rows sit at the bottom.
    return first_ == 0 && offset_ <= 0;
}

bool VirtualList::is_at_end() {
    const int n = count();
    const double view = view_height();
    double bottom = -offset_;
    int i = first_;
    for (; i < n && bottom <= view; ++i)
        bottom += height_of(i);
    // The small margin absorbs rounding from summing heights. An empty list counts as being at its
    // end.
    return i == n && bottom <= view + 1e-6;
}

double VirtualList::get_distance_to_end() {
    double bottom = -offset_;
    for (int i = first_; i < count(); ++i)
        bottom += height_of(i);
    return std::max(0.0, bottom - view_height());
}

std::vector<VirtualList::Placed> VirtualList::get_visible_rows() {
    if (kept_height_ != view_height())
        normalize();
    std::vector<Placed> out;
    const int n = count();
    const double view = view_height();
    double top = -offset_;
    for (int i = first_; i < n && top < view; ++i) {
        const double height = height_of(i);
        out.push_back({i, top, height});
        top += height;
    }
    return out;
}

int VirtualList::row_at(Vector2 point) {
    // The gutter and the bar lie beyond the row width and so hit no row.
    if (point.x < 0 || point.x >= get_row_width() || point.y < 0 || point.y >= view_height())
        return -1;
    for (const Placed& p : get_visible_rows())
        if (point.y >= p.top && point.y < p.top + p.height)
            return p.index;
    return -1;
}

void VirtualList::ensure_visible(int index) {
    const double view = view_height();
    const double height = height_of(index);
    // A row above the view, cut by its top edge or at least as tall as the view goes to the top,
    // so its beginning shows.
    if (index < first_ || (index == first_ && offset_ > 0) || height >= view) {
        first_ = index;
        offset_ = 0;
        settle();
        return;
    }
    double top = -offset_;
    int i = first_;
    // Stops at the view's bottom, so a jump to a far row doesn't measure everything between.
    while (i < index && top < view)
        top += height_of(i++);
    // A row already wholly in view leaves the position and the following of the end untouched.
    if (i == index && top + height <= view)
        return;
    // Below the view: its bottom goes to the view's bottom.
    top = view - height;
    i = index;
    while (i > 0 && top > 0)
        top -= height_of(--i);
    // Room left above the first row: the rows are shorter than the view.
    first_ = top > 0 ? 0 : i;
    offset_ = top > 0 ? 0 : -top;
    settle();
}

void VirtualList::focus_row(int index) {
    const int n = count();
    if (n == 0)
        return;
    // The clamp lets callers step past either end: up from row 0 asks for -1 and stays on 0.
    focused_ = std::clamp(index, 0, n - 1);
    ensure_visible(focused_);
    changed();
}

int VirtualList::row_nearest_middle() {
    const double middle = view_height() / 2;
    int best = focused_;
    double distance = -1;
    for (const Placed& p : get_visible_rows()) {
        const double d = std::abs(p.top + p.height / 2 - middle);
        if (distance < 0 || d < distance) {
            distance = d;
            best = p.index;
        }
    }
    return best;
}

void VirtualList::set_hovered(int index) {
    // Asks the source without a null check, so callers pass a row index only while there is a
    // source.
    if (index >= 0 && !source_->is_row_active(index))
        index = -1;
    if (index == hovered_)
        return;
    hovered_ = index;
    queue_redraw();
}

// Emits scrolled after reloads and focus moves too, even if the position ended up the same.
void VirtualList::changed() {
    queue_redraw();
    scrolled.emit();
}

// --- Input ---

void VirtualList::on_gui_input(InputEvent& event) {
    if (event.is_pointer()) {
        take_pointer(event);
    } else if (take_key(event)) {
        event.set_handled();
    } else {
        key_unhandled.emit(event);
    }
}

bool VirtualList::take_key(InputEvent& event) {
    if (!source_)
        return false;
    const int n = count();
    // A page leaves WHEEL_STEP pixels of overlap: 480 for a view of 600. The step doesn't fall
    // below one wheel step in a small view.
    const double page = std::max(WHEEL_STEP, view_height() - WHEEL_STEP);
    // Accept counts as used even when no active row has the focus, so it doesn't go out through
    // key_unhandled.
    if (event.is_action_pressed("ui_accept")) {
        if (focused_ >= 0 && source_->is_row_active(focused_))
            row_activated.emit(focused_);
    } else if (held(event, "ui_up")) {
        focus_row(focused_ < 0 ? n - 1 : focused_ - 1);
    } else if (held(event, "ui_down")) {
        // Also true for an empty list, where -1 >= -1. Key repeats are swallowed here, so holding
        // the key down to the last row doesn't ask to go further until it is pressed afresh.
        if (focused_ >= n - 1) {
            if (!event.is_echo())
                end_overscrolled.emit();
        } else {
            focus_row(focused_ + 1);
        }
    } else if (held(event, "ui_page_up")) {
        scroll_by(-page);
        // Paging moves the view first and then takes the focus along, so the next up or down
        // starts from a row on screen.
        focused_ = row_nearest_middle();
    } else if (held(event, "ui_page_down")) {
        if (!is_at_end()) {
            scroll_by(page);
            focused_ = row_nearest_middle();
        } else if (!event.is_echo()) {
            end_overscrolled.emit();
        }
    } else {
        return false;
    }
    return true;
}

void VirtualList::take_pointer(InputEvent& event) {
    const Vector2 at = event_position(event);
    const InputEvent::Kind kind = event.get_kind();
    switch (kind) {
    case InputEvent::Kind::MOUSE_WHEEL:
        // Tested before scrolling, so the notch that reaches the end just scrolls and the next one
        // asks to go further.
        if (event.get_wheel().y < 0 && is_at_end())
            end_overscrolled.emit();
        else if (event.get_wheel().y != 0)
            scroll_by(-event.get_wheel().y * WHEEL_STEP);
        event.set_handled();
        break;
    case InputEvent::Kind::MOUSE_BUTTON:
    case InputEvent::Kind::TOUCH:
        // Other buttons leave the event unhandled.
        if (kind == InputEvent::Kind::MOUSE_BUTTON && event.get_button() != InputEvent::LEFT)
            break;
        event.set_handled();
        if (event.is_pressed()) {
            pressing_ = true;
            dragging_ = false;
            drag_distance_ = pull_ = 0.0;
            pressed_row_ = row_at(at);
        } else if (pressing_) {
            pressing_ = false;
            if (dragging_) {
                dragging_ = false;
                if (pull_ >= PULL_DISTANCE)
                    end_overscrolled.emit();
            } else if (pressed_row_ >= 0 && pressed_row_ == row_at(at) &&
                       source_->is_row_active(pressed_row_)) {
                row_activated.emit(pressed_row_);
            }
        }
        break;
    case InputEvent::Kind::MOUSE_MOTION:
    case InputEvent::Kind::TOUCH_DRAG:
        event.set_handled();
        if (pressing_) {
            const double dy = event.get_relative().y;
            // Adds up movement both ways, so wobbling counts too. Moves of 5, 5 and 4 pass a
            // threshold of 12 on the third, which scrolls by its own 4; the first 10 are not made
            // up.
            drag_distance_ += std::abs(dy);
            if (drag_distance_ > drag_threshold_)
                dragging_ = true;
            if (dragging_) {
                // Dragging the rows down brings earlier ones into view; dragging up past the end pulls.
                if (dy < 0 && is_at_end())
                    pull_ -= dy;
                else if (dy > 0)
                    pull_ = std::max(0.0, pull_ - dy);
                scroll_by(-dy);
            }
        }
        // No row is lit during a drag.
        set_hovered(dragging_ || !source_ ? -1 : row_at(at));
        break;
    default:
        break;
    }
}

void VirtualList::on_hover_changed(bool hovered) {
    if (!hovered && source_)
        set_hovered(-1);
}

// --- Drawing ---

void VirtualList::on_draw(Canvas& canvas) {
    if (!source_)
        return;
    const std::vector<Placed> shown = get_visible_rows();
    const double width = get_row_width();
    canvas.push_clip({{0, 0}, get_size()});
    for (const Placed& p : shown) {
        Slot& slot = slot_of(p.index);
        source_->draw_row(canvas, *slot.view, p.index, {{0, p.top}, {width, p.height}},
                          {p.index == focused_, p.index == hovered_});
    }
    canvas.pop_clip();

    // The bar: where the view lies among the rows, by index.
    const int n = count();
    // No bar when every row is wholly in view. The test for n == 0 comes first, so shown has a
    // last row by the time back() is reached.
    if (n == 0 || (is_at_start() && shown.size() == static_cast<size_t>(n) &&
                   shown.back().top + shown.back().height <= view_height()))
        return;
    const Theme& theme = get_theme();
    const Rect2 track{{get_size().x - SCROLL_BAR, 0}, {SCROLL_BAR, view_height()}};
    canvas.style_box(track, theme.get_stylebox("ScrollContainer", "scroll"));
    const double first = shown.empty() ? 0 : shown.front().index;
    const double last = shown.empty() ? 0 : shown.back().index + 1;
    const double top = track.size.y * first / n;
    // In a track of 300, rows 20 to 29 of 100 give a top of 60 and a length of 30. Long lists
    // would shrink the grabber to nothing, so it keeps at least twice the bar's width, and its top
    // is held back to keep it from running off the track's end.
    const double length = std::max(2 * SCROLL_BAR, track.size.y * (last - first) / n);
    canvas.style_box({{track.position.x, std::min(top, track.size.y - length)}, {SCROLL_BAR, length}},
                     theme.get_stylebox("ScrollContainer", "grabber"));
}

} // namespace eng
