/*
 * Shows a piece of text by keeping its inputs in the label and handing them to a shaped-text cache
 * whenever the layout is asked for. Setters only store a value and queue work; measuring, placing
 * and drawing all go through get_layout, so they agree on the same inputs. Changes that can alter
 * the text's size also update the minimum size, while the others only redraw.
 */
#include "engine/ui/Label.h"

#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"

namespace eng {

Label::Label() : Label("Label") {}

Label::Label(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {
    set_mouse_filter(MouseFilter::IGNORE);
}

void Label::bind_methods(MethodTable& t) {
    t.bind_property("text", &Label::get_text, &Label::set_text);
    t.bind_property("visible_characters", &Label::get_visible_characters, &Label::set_visible_characters);
}

void Label::set_text(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    changed();
}

void Label::set_rich(bool rich) {
    rich_ = rich;
    changed();
}

void Label::set_autowrap(bool autowrap) {
    autowrap_ = autowrap;
    changed();
}

void Label::set_horizontal_alignment(HAlign align) {
    h_align_ = align;
    changed();
}

void Label::set_vertical_alignment(VAlign align) {
    v_align_ = align;
    queue_redraw();
}

void Label::set_font_size(int size) {
    font_size_ = size;
    changed();
}

void Label::set_language(std::string language) {
    language_ = std::move(language);
    changed();
}

// The minimum size comes from the whole text, so a reveal never moves the surrounding layout.
void Label::set_visible_characters(int count) {
    if (count == visible_characters_)
        return;
    visible_characters_ = count;
    queue_redraw();
}

void Label::changed() {
    update_minimum_size();
    queue_redraw();
}

const TextLayout& Label::get_layout() const {
    shaped_.set_revision(get_theme_revision());
    shaped_.set_text(shown_text(text_), rich_);
    shaped_.set_font_size(font_size_ > 0 ? font_size_ : get_theme_font_size());
    // Width 0 stands for no wrapping, so a wrapped label with no size yet passes 1 instead.
    shaped_.set_width(autowrap_ ? std::max(1.0, get_size().x) : 0.0);
    shaped_.set_line_spacing(get_theme_constant("line_spacing"));
    shaped_.set_center(h_align_ == HAlign::CENTER);
    shaped_.set_language(language_);
    if (rich_)
        shaped_.set_link_color(get_theme_color("link_color"));
    return shaped_.get();
}

Vector2 Label::get_minimum_size() const {
    const Vector2 text = get_layout().get_size();
    // A wrapped text asks for no width of its own, only the height it needs at the current width.
    return {autowrap_ ? 0.0 : text.x, text.y};
}

void Label::on_layout() {
    Control::on_layout();
    // Wrapped to a new width, the text may need another height.
    if (autowrap_) {
        // Read before get_layout hands over the new width, otherwise both heights would be the
        // same.
        const double before = shaped_.get().get_size().y;
        if (get_layout().get_size().y != before)
            update_minimum_size();
    }
}

Vector2 Label::get_text_origin() const {
    const TextLayout& l = get_layout();
    const Vector2 size = get_size(), text = l.get_size();
    double x = 0, y = 0;
    if (h_align_ == HAlign::RIGHT)
        x = size.x - text.x;
    else if (h_align_ == HAlign::CENTER && !autowrap_)
        x = (size.x - text.x) / 2;
    // In a control 100 high, a text 40 high starts at 30 when centred and at 60 at the bottom; a
    // text taller than the control gets a negative y.
    if (v_align_ == VAlign::CENTER)
        y = (size.y - text.y) / 2;
    else if (v_align_ == VAlign::BOTTOM)
        y = size.y - text.y;
    return {x, y};
}

void Label::on_draw(Canvas& canvas) {
    canvas.text(get_layout(), get_text_origin(), get_text_color(), visible_characters_);
}

} // namespace eng
