#pragma once

#include "engine/gfx/Texture.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/BaseButton.h"

namespace eng {

// A button with a text (and an optional icon before it) on the theme's style box of its state, and a
// focus frame while it has the focus.
class Button : public BaseButton {
    ENG_CLASS(Button, BaseButton)
public:
    enum class Align { LEFT, CENTER, RIGHT };

    Button();
    explicit Button(std::string name, std::string text = "");
    static void bind_methods(MethodTable& t);

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    // The text in the game's language while auto-translate is on.
    const std::string& get_shown_text() const { return shown_text(text_); }
    void set_icon(TextureRef icon);
    void set_alignment(Align align);
    Vector2 get_minimum_size() const override;

protected:
    void on_draw(Canvas& canvas) override;
    // Room kept at the left of the text (the check box of check buttons).
    virtual double get_lead_width() const;
    const StyleBox& get_state_stylebox() const;
    const TextLayout& get_text_layout() const;

private:
    std::string text_;
    TextureRef icon_;
    Align align_ = Align::CENTER;
    mutable ShapedText shaped_;
};

} // namespace eng
