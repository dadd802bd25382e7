#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/ui/Control.h"

namespace eng {

// A panel shown above everything else at a place of the screen. While open it gets the keys first and
// the pointer alone: a click outside closes it, or, when it is modal, is ignored; ui_cancel closes it.
// Its children fill its panel's content area.
class Popup : public Control {
    ENG_CLASS(Popup, Control)
public:
    Popup();
    explicit Popup(std::string name);
    static void bind_methods(MethodTable& t);

    // Opens at the rectangle (screen space); an empty one keeps the current place and size.
    void popup(const Rect2& rect = {});
    // Opens at its minimum size (or the size given), in the middle of the screen.
    void popup_centered(Vector2 size = {});
    void close();
    bool is_open() const { return is_visible() && is_inside_tree(); }
    void set_modal(bool modal) { modal_ = modal; }
    bool is_modal() const { return modal_; }
    // ui_cancel while open; closes by default.
    virtual void cancel() { close(); }

    Vector2 get_minimum_size() const override;

    Signal<> about_to_popup;
    Signal<> popup_hide;

protected:
    void on_draw(Canvas& canvas) override;
    void on_layout() override;
    void on_visibility_changed() override;

private:
    bool modal_ = false;
    // The focus before the popup opened, given back when it closes.
    ObjectRef return_focus_;
};

} // namespace eng
