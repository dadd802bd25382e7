/*
 * Shows and hides a panel and hands the focus back afterwards. popup() places it, remembers the
 * focus owner and registers with the Gui; hiding it by any route ends in on_visibility_changed(),
 * which undoes this and emits popup_hide.
 */
#include "engine/ui/Popup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace eng {

Popup::Popup() : Popup("Popup") {}

Popup::Popup(std::string name) : Control(std::move(name)) {
    set_top_level(true);
    set_visible(false);
    set_theme_type_variation("PopupPanel");
}

void Popup::bind_methods(MethodTable& t) {
    t.bind<&Popup::close>("close");
    t.bind<&Popup::is_open>("is_open");
}

void Popup::popup(const Rect2& rect) {
    if (!rect.is_empty()) {
        // With the anchors at 0 the offsets are plain coordinates, so the rectangle is used as
        // given.
        set_anchor(LEFT, 0);
        set_anchor(TOP, 0);
        set_anchor(RIGHT, 0);
        set_anchor(BOTTOM, 0);
        set_offset(LEFT, rect.left());
        set_offset(TOP, rect.top());
        set_offset(RIGHT, rect.right());
        set_offset(BOTTOM, rect.bottom());
    }
    about_to_popup.emit();
    Gui* gui = get_gui();
    // Recorded before showing, as a subclass may grab the focus once visible. Opening again while
    // visible keeps the first owner.
    if (gui && !is_visible())
        return_focus_ = ObjectRef(gui->get_focus_owner());
    set_visible(true);
    if (gui) {
        gui->open_popup(this);
        gui->update_layout();
    }
}

void Popup::popup_centered(Vector2 size) {
    const Vector2 min = get_combined_minimum_size();
    size = {std::max(size.x, min.x), std::max(size.y, min.y)};
    Gui* gui = get_gui();
    // Without a Gui a fixed view is assumed: a size of 400 by 200 then lands at 1080, 620.
    const Rect2 view = gui ? gui->get_viewport() : Rect2{{0, 0}, {2560, 1440}};
    popup({{(view.size.x - size.x) / 2, (view.size.y - size.y) / 2}, size});
}

void Popup::close() {
    if (!is_visible())
        return;
    // Hiding is enough; the cleanup follows in on_visibility_changed().
    set_visible(false);
}

void Popup::on_visibility_changed() {
    if (is_visible())
        return;
    if (Gui* gui = get_gui()) {
        gui->close_popup(this);
        // The old owner may have been destroyed meanwhile, and a control that has taken the focus
        // since keeps it.
        if (auto* back = static_cast<Control*>(return_focus_.get()); back && !gui->get_focus_owner())
            back->grab_focus();
    }
    // Reset before the signal, so a handler that opens the popup again does not lose the newly
    // recorded focus.
    return_focus_.reset();
    popup_hide.emit();
}

Vector2 Popup::get_minimum_size() const {
    const StyleBox& panel = get_theme_stylebox("panel");
    Vector2 m = panel.get_minimum_size();
    double w = 0, h = 0;
    for (Node* n : get_children()) {
        if (auto* c = dynamic_cast<Control*>(n); c && c->is_visible()) {
            const Vector2 cm = c->get_combined_minimum_size();
            w = std::max(w, cm.x);
            h = std::max(h, cm.y);
        }
    }
    return {m.x + w, m.y + h};
}

void Popup::on_layout() {
    const Rect2 content = get_theme_stylebox("panel").content_rect({{0, 0}, get_size()});
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n); c && !c->is_top_level())
            c->set_rect_from_layout(content);
}

void Popup::on_draw(Canvas& canvas) {
    canvas.style_box({{0, 0}, get_size()}, get_theme_stylebox("panel"));
}

} // namespace eng
