/*
 * Draws a map button from a rounded panel, a gradient, an icon and an optional caption. The
 * gradient's colours are fixed in brightness and take hue and saturation from the background
 * colour by way of HSV. Setters store and queue a redraw; a caption change also renews the minimum
 * size, which get_minimum_size() works out from the same icon and text measures that on_draw()
 * lays out.
 */
#include "MainGame/MainUI/MapButtonPC.h"

#include "engine/gfx/Image.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <algorithm>
#include <cmath>

namespace {

// The gradient's own colours: a lighter top over a deeper bottom, both at the panels' opacity.
const eng::Color GRADIENT_TOP{0.24, 0.36, 0.55, 0.9};
const eng::Color GRADIENT_BOTTOM{0.08, 0.12, 0.2, 0.9};
const eng::Color EDGE{0.96, 0.64, 0.25, 0.7};
const eng::Color EDGE_HOVER{1.0, 0.81, 0.45, 1.0};

struct Hsv {
    double h = 0, s = 0, v = 0;
};

// Hue runs from 0 to 1. For GRADIENT_TOP the largest channel is blue (0.55) and the spread 0.31,
// which gives s = 0.56 and h = (-0.12 / 0.31 + 4) / 6 = 0.60.
Hsv to_hsv(eng::Color c) {
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const double d = mx - mn;
    Hsv out{0, mx > 0 ? d / mx : 0, mx};
    // Greys have no hue; returning here also avoids dividing by 0.
    if (d <= 0)
        return out;
    if (mx == c.r)
        out.h = std::fmod((c.g - c.b) / d, 6.0);
    else if (mx == c.g)
        out.h = (c.b - c.r) / d + 2;
    else
        out.h = (c.r - c.g) / d + 4;
    // With red largest and blue above green the hue is negative; adding 1 before the wrap turns
    // -0.08 into 0.92.
    out.h = std::fmod(out.h / 6.0 + 1.0, 1.0);
    return out;
}

eng::Color from_hsv(Hsv hsv, double alpha) {
    // c is the spread between the largest and smallest channel, x the middle channel's height
    // above the smallest, and m, added at the end, the smallest channel itself.
    const double c = hsv.v * hsv.s;
    const double h = hsv.h * 6.0;
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    const double m = hsv.v - c;
    return {r + m, g + m, b + m, alpha};
}

} // namespace

MapButtonPC::MapButtonPC(std::string name) : BaseButton(std::move(name)) {
    set_focus_mode(FocusMode::ALL);
}

eng::Color MapButtonPC::recolor(eng::Color color, eng::Color tint) {
    const Hsv own = to_hsv(color), by = to_hsv(tint);
    // Brightness and alpha stay those of the colour, so the gradient's top remains brighter than
    // its bottom under any tint; a grey tint turns both grey.
    return from_hsv({by.h, by.s, own.v}, color.a);
}

void MapButtonPC::set_texture(std::shared_ptr<const eng::Image> texture) {
    texture_ = std::move(texture);
    queue_redraw();
}

void MapButtonPC::set_icon_modulate(eng::Color color) {
    icon_modulate_ = color;
    queue_redraw();
}

void MapButtonPC::set_label_text(std::string text) {
    if (text == label_text_)
        return;
    label_text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void MapButtonPC::set_bg_color(eng::Color color) {
    bg_color_ = color;
    queue_redraw();
}

std::pair<eng::Color, eng::Color> MapButtonPC::get_gradient() const {
    return {recolor(GRADIENT_TOP, bg_color_), recolor(GRADIENT_BOTTOM, bg_color_)};
}

eng::Vector2 MapButtonPC::get_minimum_size() const {
    const eng::Vector2 text =
        label_text_.empty() ? eng::Vector2{} : shape_text(shaped_, shown_text(label_text_)).get_size();
    return {std::max(ICON_SIZE, text.x) + 2 * PADDING,
            ICON_SIZE + (label_text_.empty() ? 0 : text.y + 4) + 2 * PADDING};
}

void MapButtonPC::on_hover_changed(bool) {
    queue_redraw();
}

void MapButtonPC::on_draw(eng::Canvas& canvas) {
    const eng::Vector2 size = get_size();
    const auto [top, bottom] = get_gradient();
    const bool lit = is_hovered() || has_focus() || is_pressed();
    // A disabled button halves the alpha of its panel, gradient and icon.
    const double dim = is_disabled() ? 0.5 : 1.0;
    const eng::Color shade{1, 1, 1, dim};
    // A rounded panel of the deeper colour; the gradient stays inside its corners.
    eng::StyleBox panel;
    panel.bg = bottom * shade;
    panel.corner_radius = 12;
    panel.border = lit ? EDGE_HOVER : EDGE;
    panel.border_width = lit ? 3 : 2;
    canvas.style_box({{0, 0}, size}, panel);
    // Inset by 6 and covering the upper 70% of the inner height: at 112 high, 100 x 0.7 = 70. It
    // ends in the panel's own colour.
    canvas.gradient({{6, 6}, {size.x - 12, (size.y - 12) * 0.7}}, top * shade, bottom * shade);
    const eng::TextLayout* text =
        label_text_.empty() ? nullptr : &shape_text(shaped_, shown_text(label_text_));
    const double text_h = text ? text->get_size().y + 4 : 0;
    // Centres icon, gap of 4 and text as one block; get_minimum_size() counts the same 4.
    const double top_y = (size.y - ICON_SIZE - text_h) / 2;
    if (eng::Gui* gui = get_gui(); gui && texture_) {
        if (eng::TextureRef tex = gui->get_image_textures().get(texture_)) {
            eng::Color tint = icon_modulate_;
            tint.a *= dim;
            canvas.texture(tex, {{(size.x - ICON_SIZE) / 2, top_y}, {ICON_SIZE, ICON_SIZE}}, tint);
        }
    }
    if (text)
        canvas.text(*text, {(size.x - text->get_size().x) / 2, top_y + ICON_SIZE + 4},
                    lit ? get_theme_color("font_hover_color") : get_theme_color("font_color"));
}
