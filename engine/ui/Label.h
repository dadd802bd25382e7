#pragma once

#include "engine/text/ShapedText.h"
#include "engine/ui/Control.h"

#include <string>

namespace eng {

// A text, wrapped to the control's width when autowrap is on, with a count of visible characters for
// typing reveals (revealing more draws cached runs only, it shapes nothing).
class Label : public Control {
    ENG_CLASS(Label, Control)
public:
    enum class HAlign { LEFT, CENTER, RIGHT };
    enum class VAlign { TOP, CENTER, BOTTOM };

    Label();
    explicit Label(std::string name, std::string text = "");
    static void bind_methods(MethodTable& t);

    void set_text(std::string text);
    const std::string& get_text() const { return text_; }
    // The text in the game's language while auto-translate is on.
    const std::string& get_shown_text() const { return shown_text(text_); }
    void set_autowrap(bool autowrap);
    bool has_autowrap() const { return autowrap_; }
    void set_horizontal_alignment(HAlign align);
    void set_vertical_alignment(VAlign align);
    // 0: the theme's size.
    void set_font_size(int size);
    // The text's own locale (a Traditional Chinese line in a Simplified Chinese game); empty: the game's.
    void set_language(std::string language);
    // -1: all of them.
    void set_visible_characters(int count);
    int get_visible_characters() const { return visible_characters_; }
    int get_total_character_count() const { return get_layout().get_char_count(); }

    // The text laid out at the control's current width.
    const TextLayout& get_layout() const;
    // Where the layout's top-left corner sits in the control.
    Vector2 get_text_origin() const;
    Vector2 get_minimum_size() const override;

protected:
    // Rich labels read the text's markup.
    void set_rich(bool rich);
    virtual Color get_text_color() const { return get_theme_color("font_color"); }
    void on_draw(Canvas& canvas) override;
    void on_layout() override;

private:
    void changed();

    std::string text_;
    bool rich_ = false;
    bool autowrap_ = false;
    HAlign h_align_ = HAlign::LEFT;
    VAlign v_align_ = VAlign::TOP;
    int font_size_ = 0;
    int visible_characters_ = -1;
    std::string language_;
    mutable ShapedText shaped_;
};

} // namespace eng
