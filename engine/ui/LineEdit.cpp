/*
 * Edits one line of UTF-8 text whose caret and selection are counted in characters; byte_of()
 * turns a column into a byte offset wherever the string is cut. Input enters through
 * on_gui_input(), which sends the pointer and caret keys to move_caret() and typed text to
 * insert_text_at_caret(). Scrolling, hit testing and drawing share display(), the text with the
 * IME composition spliced in at the caret, so their positions agree. scroll_x_ ties them together:
 * it is subtracted when drawing and added when a click is turned into a column.
 */
#include "engine/ui/LineEdit.h"

#include "engine/core/Utf8.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace eng {

namespace {

// The first count characters of the text.
std::string_view take_chars(std::string_view s, int count) {
    size_t i = 0;
    // Utf8::decode moves i past a whole character, so the cut falls between characters: for "éa"
    // and a count of 1, i stops at 2. A count of zero or less gives an empty view, one past the
    // end the whole text.
    for (int n = 0; n < count && i < s.size(); ++n)
        Utf8::decode(s, i);
    // A view into the caller's string, so it must not outlive that string.
    return s.substr(0, i);
}

} // namespace

LineEdit::LineEdit() : LineEdit("LineEdit") {}

LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
    // on_gui_input() drops text and keys while the field has no focus, so it must be able to take
    // it.
    set_focus_mode(FocusMode::ALL);
}

void LineEdit::bind_methods(MethodTable& t) {
    t.bind_property("text", &LineEdit::get_text, &LineEdit::set_text);
}

int LineEdit::length() const {
    return Utf8::count(text_);
}

size_t LineEdit::byte_of(int column) const {
    // Walks from the start of the text, so the cost grows with the column. In "aéb" column 2 is
    // byte 3; a column past the end gives the size of the text.
    return take_chars(text_, column).size();
}

void LineEdit::set_text(std::string text) {
    // The view points into text itself, so it is copied into a new string before text is
    // overwritten.
    if (max_length_ > 0)
        text = std::string(take_chars(text, max_length_));
    text_ = std::move(text);
    // length() reads text_, so this has to follow the assignment.
    caret_ = length();
    // The old anchor is a column of the old text and may lie past the end of the new one.
    sel_anchor_ = -1;
    scroll_to_caret();
    queue_redraw();
}

void LineEdit::set_placeholder(std::string text) {
    placeholder_ = std::move(text);
    queue_redraw();
}

void LineEdit::set_max_length(int length) {
    max_length_ = std::max(0, length);
    // The parameter hides the method, hence this->. A text that already fits keeps its caret and
    // selection, because set_text() is skipped.
    if (max_length_ > 0 && this->length() > max_length_)
        set_text(text_);
}

void LineEdit::set_editable(bool editable) {
    editable_ = editable;
    queue_redraw();
}

void LineEdit::set_caret_column(int column) {
    move_caret(column, false);
}

void LineEdit::move_caret(int column, bool selecting) {
    column = std::clamp(column, 0, length());
    // The anchor is taken before caret_ changes. Selecting from column 3 to 4 sets it to 3, and
    // further steps leave it there while the caret moves on.
    if (selecting && sel_anchor_ < 0)
        sel_anchor_ = caret_;
    if (!selecting)
        sel_anchor_ = -1;
    caret_ = column;
    scroll_to_caret();
    queue_redraw();
}

void LineEdit::select(int from, int to) {
    const int n = length();
    // from may be greater than to: the caret then sits at the left end, and readers of the
    // selection sort the two. Equal columns count as no selection.
    sel_anchor_ = std::clamp(from, 0, n);
    caret_ = std::clamp(to, 0, n);
    queue_redraw();
}

void LineEdit::deselect() {
    sel_anchor_ = -1;
    queue_redraw();
}

std::string LineEdit::get_selected_text() const {
    if (!has_selection())
        return {};
    const int a = std::min(caret_, sel_anchor_), b = std::max(caret_, sel_anchor_);
    return text_.substr(byte_of(a), byte_of(b) - byte_of(a));
}

// Changes the text, caret and anchor; the redraw and text_changed are left to the callers.
void LineEdit::delete_selection() {
    if (!has_selection())
        return;
    const int a = std::min(caret_, sel_anchor_), b = std::max(caret_, sel_anchor_);
    text_.erase(byte_of(a), byte_of(b) - byte_of(a));
    // The left end is the one column that means the same before and after the erase.
    caret_ = a;
    sel_anchor_ = -1;
}

void LineEdit::insert_text_at_caret(std::string_view text) {
    std::string clean;
    // Going byte by byte is fine here, since no byte of a multi-byte UTF-8 character equals a line
    // break.
    for (char c : text)
        if (c != '\n' && c != '\r')
            clean += c;
    // Kept for the comparison below: replacing a selection with the same text emits no
    // text_changed.
    const std::string before = text_;
    delete_selection();
    std::string_view accepted = clean;
    // The selection is already gone, so its characters count as free room. With a limit of 5 and
    // "ell" selected in "hello", 2 characters remain and 3 are accepted.
    if (max_length_ > 0)
        accepted = take_chars(clean, std::max(0, max_length_ - length()));
    text_.insert(byte_of(caret_), accepted);
    caret_ += Utf8::count(accepted);
    scroll_to_caret();
    queue_redraw();
    // A text_changed handler may destroy this field, so the second signal is sent only if it still
    // exists. accepted and clean are local and stay valid either way.
    ObjectRef alive(this);
    if (text_ != before)
        text_changed.emit(text_);
    if (alive.is_alive() && accepted.size() < clean.size())
        text_change_rejected.emit(clean.substr(accepted.size()));
}

void LineEdit::copy() const {
    if (Gui* gui = get_gui(); gui && has_selection())
        gui->get_clipboard().set_text(get_selected_text());
}

void LineEdit::cut() {
    if (!editable_ || !has_selection())
        return;
    // Must come before the deletion, as copy() reads the selection.
    copy();
    delete_selection();
    queue_redraw();
    text_changed.emit(text_);
}

void LineEdit::paste() {
    // Goes the same way as typing, so line breaks are dropped and the maximum length holds.
    if (Gui* gui = get_gui(); gui && editable_)
        insert_text_at_caret(gui->get_clipboard().get_text());
}

// Returns whether the key was used; on false on_gui_input() goes on to try the event as an action
// such as ui_accept.
bool LineEdit::handle_key(const InputEvent& event) {
    const std::string& key = event.get_key();
    const bool shift = event.get_modifiers() & InputEvent::SHIFT;
    const bool ctrl = event.get_modifiers() & InputEvent::CTRL;
    if (ctrl && (key == "A" || key == "a")) {
        select_all();
    } else if (ctrl && (key == "C" || key == "c")) {
        copy();
    } else if (ctrl && (key == "X" || key == "x")) {
        cut();
    } else if (ctrl && (key == "V" || key == "v")) {
        paste();
    } else if (key == "Left" || key == "Right") {
        int to = caret_ + (key == "Left" ? -1 : 1);
        // Without shift a selection collapses to its edge instead of moving one step: with 2 to 5
        // selected, Left goes to 2 and Right to 5.
        if (has_selection() && !shift)
            to = key == "Left" ? std::min(caret_, sel_anchor_) : std::max(caret_, sel_anchor_);
        move_caret(to, shift);
    } else if (key == "Home" || key == "End") {
        move_caret(key == "Home" ? 0 : length(), shift);
    } else if ((key == "Backspace" || key == "Delete") && editable_) {
        // With nothing selected, the neighbouring character is selected so that delete_selection()
        // removes it: at column 3 Backspace anchors at 2 and Delete at 4. At the end of the text
        // in that direction the key is used up without a change.
        if (!has_selection()) {
            if (key == "Backspace" ? caret_ == 0 : caret_ == length())
                return true;
            sel_anchor_ = key == "Backspace" ? caret_ - 1 : caret_ + 1;
        }
        delete_selection();
        scroll_to_caret();
        queue_redraw();
        text_changed.emit(text_);
    } else {
        return false;
    }
    return true;
}

void LineEdit::on_gui_input(InputEvent& event) {
    const auto kind = event.get_kind();
    // Handled before the focus test below, so a press places the caret even while the field has no
    // focus.
    if ((kind == InputEvent::Kind::MOUSE_BUTTON && event.get_button() == InputEvent::LEFT) ||
        kind == InputEvent::Kind::TOUCH) {
        event.set_handled();
        if (!event.is_pressed()) {
            selecting_ = false;
            return;
        }
        if (event.is_double_click()) {
            // Returns without setting selecting_, so moving the pointer after a double click does
            // not disturb the full selection.
            select_all();
            return;
        }
        const Rect2 area = text_area();
        const Vector2 p = event_position(event);
        // Turns the pointer into a position in the layout: with p.x 50, the area starting at 8 and
        // a scroll of 100, it looks for the character at 142.
        move_caret(display().char_at({p.x - area.position.x + scroll_x_, 0}), false);
        selecting_ = true;
        return;
    }
    if ((kind == InputEvent::Kind::MOUSE_MOTION || kind == InputEvent::Kind::TOUCH_DRAG) && selecting_) {
        event.set_handled();
        const Rect2 area = text_area();
        const Vector2 p = event_position(event);
        // The first motion anchors at the column where the press put the caret; later ones keep
        // that anchor.
        move_caret(display().char_at({p.x - area.position.x + scroll_x_, 0}), true);
        return;
    }
    if (!has_focus())
        return;
    if (kind == InputEvent::Kind::TEXT_EDITING && editable_) {
        event.set_handled();
        // Each event replaces the whole composition; text_ stays as it is until a TEXT event
        // arrives.
        composition_ = event.get_text();
        composition_cursor_ = event.get_edit_cursor();
        queue_redraw();
        return;
    }
    if (kind == InputEvent::Kind::TEXT && editable_) {
        event.set_handled();
        // Cleared before the insertion, because scroll_to_caret() measures display(), which would
        // still contain the composition.
        composition_.clear();
        insert_text_at_caret(event.get_text());
        return;
    }
    if (kind == InputEvent::Kind::KEY && event.is_pressed()) {
        // Keys belong to the IME while it composes.
        if (!composition_.empty() || handle_key(event)) {
            event.set_handled();
            return;
        }
    }
    if (event.is_action_pressed("ui_accept") && composition_.empty()) {
        event.set_handled();
        text_submitted.emit(text_);
        return;
    }
    if (kind == InputEvent::Kind::ACTION && event.is_pressed() &&
        (event.is_action("ui_left") || event.is_action("ui_right"))) {
        event.set_handled();
        // May ask for -1 or one past the end; move_caret() clamps it.
        move_caret(caret_ + (event.is_action("ui_left") ? -1 : 1), false);
        return;
    }
    // Typed keys stop here so they do not trigger the game's keys; navigation and cancel go on.
    if (kind == InputEvent::Kind::KEY && !event.is_action("ui_cancel") && !event.is_action("ui_up") &&
        !event.is_action("ui_down") && !event.is_action("ui_focus_next") &&
        !event.is_action("ui_focus_prev") &&
        !(event.get_modifiers() & (InputEvent::CTRL | InputEvent::ALT)) &&
        !(event.get_key().size() > 1 && event.get_key()[0] == 'F'))
        event.set_handled();
}

void LineEdit::on_focus_changed(bool focused) {
    if (!focused) {
        // An unfinished composition is dropped without entering the text, and a drag under way
        // ends.
        composition_.clear();
        selecting_ = false;
    }
}

const TextLayout& LineEdit::display() const {
    std::string shown = text_;
    // caret_ keeps its meaning in text_: with "ab", the caret at 1 and "xy" composed, this shows
    // "axyb" and the composition covers columns 1 to 3.
    if (!composition_.empty())
        shown.insert(byte_of(caret_), composition_);
    return shape_text(shaped_, shown);
}

Rect2 LineEdit::text_area() const {
    return get_theme_stylebox("normal").content_rect({{0, 0}, get_size()});
}

void LineEdit::scroll_to_caret() {
    const Rect2 area = text_area();
    // Without any width there is nothing to scroll within, so the offset stays as it was.
    if (area.size.x <= 0)
        return;
    const double x = display().caret_rect(caret_).position.x;
    // The 2 is the caret's width. In an area 100 wide with the caret at 150, the offset becomes 52
    // and the caret fills the last two units, 98 to 100.
    if (x - scroll_x_ > area.size.x - 2)
        scroll_x_ = x - area.size.x + 2;
    else if (x < scroll_x_)
        scroll_x_ = x;
}

Rect2 LineEdit::get_caret_rect() const {
    const Rect2 area = text_area();
    const Rect2 c = display().caret_rect(caret_);
    const Vector2 g = get_global_position();
    return {{g.x + area.position.x + c.position.x - scroll_x_, g.y + area.position.y + c.position.y},
            {2, c.size.y}};
}

Vector2 LineEdit::get_minimum_size() const {
    const Vector2 box = get_theme_stylebox("normal").get_minimum_size();
    // The width depends on the font size and not on the text, so the field does not grow while
    // typing; longer text scrolls.
    return {box.x + get_theme_font_size() * 4, box.y + display().get_size().y};
}

void LineEdit::on_draw(Canvas& canvas) {
    const Vector2 size = get_size();
    canvas.style_box({{0, 0}, size}, get_theme_stylebox("normal"));
    const Rect2 area = text_area();
    const TextLayout& layout = display();
    const double line_h = layout.get_size().y;
    // Scrolling shifts the text left, and the line is centred in height: 20 high in an area of 30
    // starts 5 below its top.
    const Vector2 at{area.position.x - scroll_x_, area.position.y + (area.size.y - line_h) / 2};
    // Scrolled text reaches past the area on either side, so it is cut here. The focus frame lies
    // outside the field and is drawn after the clip is popped.
    canvas.push_clip(area);
    if (text_.empty() && composition_.empty() && !placeholder_.empty()) {
        // A ShapedText of its own, so the layout taken from display() is left alone for the
        // drawing below.
        ShapedText placeholder;
        canvas.text(shape_text(placeholder, placeholder_), at, get_theme_color("placeholder_color"));
    }
    // Filled before the text, which would otherwise be covered.
    if (has_selection()) {
        const double a = layout.caret_rect(std::min(caret_, sel_anchor_)).position.x;
        const double b = layout.caret_rect(std::max(caret_, sel_anchor_)).position.x;
        canvas.fill_rect({{at.x + a, at.y}, {b - a, line_h}}, get_theme_color("selection_color"));
    }
    canvas.text(layout, at, get_theme_color("font_color"));
    if (!composition_.empty()) {
        const int n = Utf8::count(composition_);
        const double a = layout.caret_rect(caret_).position.x, b = layout.caret_rect(caret_ + n).position.x;
        canvas.fill_rect({{at.x + a, at.y + line_h - 3}, {b - a, 2}}, get_theme_color("composition_color"));
    }
    if (has_focus() && editable_) {
        // The IME's cursor counts from the start of the composition: caret 4 and cursor 2 draw at
        // column 6.
        const int shown = caret_ + (composition_.empty() ? 0 : composition_cursor_);
        canvas.fill_rect({{at.x + layout.caret_rect(shown).position.x, at.y}, {2, line_h}},
                         get_theme_color("caret_color"));
    }
    canvas.pop_clip();
    if (has_focus())
        canvas.style_box({{-3, -3}, {size.x + 6, size.y + 6}}, get_theme_stylebox("focus"));
}

} // namespace eng
