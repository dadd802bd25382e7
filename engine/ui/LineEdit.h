#pragma once

#include "engine/text/ShapedText.h"
#include "engine/ui/Control.h"

#include <string>

namespace eng {

// A one-line text field: typing (TEXT events), IME composition shown in place (TEXT_EDITING events),
// a caret and a selection moved by keys and the pointer, the clipboard, and a maximum length.
class LineEdit : public Control {
    ENG_CLASS(LineEdit, Control)
public:
    LineEdit();
    explicit LineEdit(std::string name);
    static void bind_methods(MethodTable& t);

    // Cut to the maximum length; the caret goes to the end. Emits no signal.
    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    void set_placeholder(std::string text);
    // In characters; 0: no limit.
    void set_max_length(int length);
    int get_max_length() const { return max_length_; }
    void set_editable(bool editable);
    bool is_editable() const { return editable_; }

    // Caret and selection in characters.
    void set_caret_column(int column);
    int get_caret_column() const { return caret_; }
    void select(int from, int to);
    void select_all() { select(0, length()); }
    void deselect();
    bool has_selection() const { return sel_anchor_ >= 0 && sel_anchor_ != caret_; }
    std::string get_selected_text() const;
    // The IME's text being composed, not yet part of the text.
    const std::string& get_composition() const { return composition_; }

    // Replaces the selection (or inserts at the caret) as if typed; what the maximum length refuses
    // is reported by text_change_rejected.
    void insert_text_at_caret(std::string_view text);
    void delete_selection();
    void copy() const;
    void cut();
    void paste();

    Vector2 get_minimum_size() const override;
    // Where the IME's candidate window should sit, in screen space.
    Rect2 get_caret_rect() const;
    std::optional<Rect2> get_text_input_caret() const override { return get_caret_rect(); }

    Signal<const std::string&> text_changed;
    Signal<const std::string&> text_submitted;
    Signal<const std::string&> text_change_rejected;

protected:
    void on_gui_input(InputEvent& event) override;
    void on_draw(Canvas& canvas) override;
    void on_focus_changed(bool focused) override;

private:
    int length() const;
    size_t byte_of(int column) const;
    void move_caret(int column, bool selecting);
    bool handle_key(const InputEvent& event);
    const TextLayout& display() const;
    Rect2 text_area() const;
    void scroll_to_caret();

    std::string text_;
    std::string placeholder_;
    std::string composition_;
    int max_length_ = 0;
    int caret_ = 0;
    int sel_anchor_ = -1;
    int composition_cursor_ = 0;
    bool editable_ = true;
    bool selecting_ = false;
    double scroll_x_ = 0;
    mutable ShapedText shaped_;
};

} // namespace eng
