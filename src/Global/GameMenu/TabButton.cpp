/*
 * Draws a tab in layers from back to front: the piece of the small game picture that lies under
 * it, the glow, the normal button, and the button again in amber clipped to the highlight. Both
 * set_edges and on_draw take the lit part from get_lit_rect, so the choice to redraw agrees with
 * what is drawn.
 */
#include "Global/GameMenu/TabButton.h"

#include "engine/gfx/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace {

// Over the highlighter's own fill: a glow rising from its amber rule.
constexpr eng::Color GLOW_TOP{0.957, 0.639, 0.251, 0};
constexpr eng::Color GLOW_BOTTOM{1, 0.812, 0.451, 0.22};

} // namespace

TabButton::TabButton(std::string name, std::string text) : Button(std::move(name), std::move(text)) {}

void TabButton::set_back(std::shared_ptr<const eng::Image> back) {
    back_ = std::move(back);
    queue_redraw();
}

void TabButton::set_edges(double x1, double x2) {
    if (x1 == x1_ && x2 == x2_)
        return;
    // get_lit_rect reads x1_ and x2_, so the old part must be taken before they are overwritten.
    const eng::Rect2 before = get_lit_rect();
    x1_ = x1;
    x2_ = x2;
    // Only a tab whose lit part changed draws again.
    const eng::Rect2 after = get_lit_rect();
    if (effect_ && (before.position.x != after.position.x || before.size.x != after.size.x))
        queue_redraw();
}

void TabButton::set_effect_enabled(bool enabled) {
    effect_ = enabled;
    queue_redraw();
}

eng::Rect2 TabButton::get_lit_rect() const {
    const eng::Gui* gui = get_gui();
    if (!gui)
        return {};
    const eng::Rect2 view = gui->get_viewport();
    const eng::Rect2 at = get_global_rect();
    // In a view 2000 wide starting at 0, edges 0.25 and 0.4 lie at 500 and 800. A tab at 400 that
    // is 300 wide gets left 100 and right 400, clamped to 300, so its last 200 are lit. A
    // highlight wholly to one side clamps both to the same end and gives the empty rectangle.
    const double left = std::clamp(view.position.x + x1_ * view.size.x - at.position.x, 0.0, get_size().x);
    const double right = std::clamp(view.position.x + x2_ * view.size.x - at.position.x, 0.0, get_size().x);
    if (right <= left)
        return {};
    return {{left, 0}, {right - left, get_size().y}};
}

void TabButton::on_draw(eng::Canvas& canvas) {
    eng::Gui* gui = get_gui();
    if (!effect_ || !gui) {
        Button::on_draw(canvas);
        return;
    }
    const eng::Rect2 all{{0, 0}, get_size()};
    if (back_ && back_->get_width() > 0) {
        // The part of the game under the tab, from the small blurred picture of the whole view.
        const eng::Rect2 view = gui->get_viewport();
        const eng::Rect2 at = get_global_rect();
        // Picture pixels per unit of the view: 160 over 2560 is 0.0625, so a tab at 640 that is
        // 320 wide reads 20 columns from column 40.
        const double sx = back_->get_width() / view.size.x, sy = back_->get_height() / view.size.y;
        const eng::Rect2 source{
            {(at.position.x - view.position.x) * sx, (at.position.y - view.position.y) * sy},
            {at.size.x * sx, at.size.y * sy}};
        if (eng::TextureRef texture = gui->get_image_textures().get(back_))
            canvas.texture(texture, all, {1, 1, 1, BACK_ALPHA}, source);
    }
    const eng::Rect2 lit = get_lit_rect();
    if (lit.size.x > 0)
        canvas.gradient(lit, GLOW_TOP, GLOW_BOTTOM);
    Button::on_draw(canvas);
    if (lit.size.x <= 0)
        return;
    // The text once more, amber, only inside the highlight.
    canvas.push_clip(lit);
    // Shares the list, text cache and matrix, so the second text lands exactly on the first; only
    // the modulate differs.
    eng::Canvas amber(canvas.get_list(), canvas.get_text_cache(), canvas.get_matrix(),
                      canvas.get_modulate() * LIT);
    Button::on_draw(amber);
    canvas.pop_clip();
}
