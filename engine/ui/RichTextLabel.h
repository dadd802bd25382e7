#pragma once

#include "engine/ui/Label.h"

namespace eng {

// A label of marked-up text ([b] [i] [u] [color] [url] [center] [font_size]); a click on a link emits
// meta_clicked with its target. It wraps by default.
class RichTextLabel : public Label {
    ENG_CLASS(RichTextLabel, Label)
public:
    RichTextLabel();
    explicit RichTextLabel(std::string name, std::string markup = "");

    // The link target under the point (control space); empty when there is none.
    std::string get_url_at(Vector2 local) const;

    Signal<const std::string&> meta_clicked;

protected:
    Color get_text_color() const override { return get_theme_color("default_color"); }
    void on_gui_input(InputEvent& event) override;
};

} // namespace eng
