/*
 * Turns a Label into wrapped, marked-up text with clickable links: a left press or a touch is
 * mapped to the layout's link index, and its target goes out through meta_clicked.
 */
#include "engine/ui/RichTextLabel.h"

#include "engine/input/InputEvent.h"

namespace eng {

RichTextLabel::RichTextLabel() : RichTextLabel("RichTextLabel") {}

RichTextLabel::RichTextLabel(std::string name, std::string markup)
    : Label(std::move(name), std::move(markup)) {
    set_rich(true);
    set_autowrap(true);
    set_mouse_filter(MouseFilter::STOP);
}

std::string RichTextLabel::get_url_at(Vector2 local) const {
    // The layout works from the text's own origin, so the control-space point is shifted first; a
    // negative index means no link.
    const Vector2 o = get_text_origin();
    const int url = get_layout().url_at({local.x - o.x, local.y - o.y});
    return url >= 0 ? get_layout().get_urls()[static_cast<size_t>(url)] : std::string();
}

void RichTextLabel::on_gui_input(InputEvent& event) {
    const bool click =
        (event.get_kind() == InputEvent::Kind::MOUSE_BUTTON && event.get_button() == InputEvent::LEFT) ||
        event.get_kind() == InputEvent::Kind::TOUCH;
    if (!click || !event.is_pressed())
        return;
    const std::string url = get_url_at(event_position(event));
    if (url.empty())
        return;
    event.set_handled();
    meta_clicked.emit(url);
}

} // namespace eng
