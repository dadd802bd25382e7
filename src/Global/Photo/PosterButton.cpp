/*
 * Draws a poster as a 16:9 picture with a frame over it and a translated caption below. The
 * picture is fetched at the first draw and kept, and a gradient takes its place when there is
 * none. Hover, focus and the lasting mark set through set_perma_focused all lead to the same lit
 * look, and the lasting mark also thickens the frame.
 */
#include "Global/Photo/PosterButton.h"

#include "Global/Photo/Thumbnails.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <algorithm>

// The base is initialised first, so it reads the name before the poster is moved into the member.
PosterButton::PosterButton(PosterCollection::Poster poster, eng::ResourceLoader& loader)
    : BaseButton(poster.name), poster_(std::move(poster)), loader_(loader) {
    set_focus_mode(FocusMode::ALL);
}

eng::Vector2 PosterButton::get_minimum_size() const {
    // 560 wide gives a picture of 315, and with the caption a height of 379.
    return {PICTURE_WIDTH, PICTURE_WIDTH * 9 / 16 + CAPTION};
}

void PosterButton::set_perma_focused(bool focused) {
    if (focused == perma_focused_)
        return;
    perma_focused_ = focused;
    queue_redraw();
}

void PosterButton::on_draw(eng::Canvas& canvas) {
    // The flag is set before loading, so a picture that fails to load is not tried again at every
    // draw.
    if (!loaded_) {
        loaded_ = true;
        picture_ = Thumbnails::load(loader_, poster_.tex);
    }
    const eng::Theme& theme = get_theme();
    // 16:9 within the button, above the caption.
    const double height = std::max(0.0, std::min(get_size().x * 9 / 16, get_size().y - CAPTION));
    // In a button of 800 by 379 the height is min(450, 315) = 315, so the picture is 560 wide and
    // starts at x = 120.
    const eng::Rect2 picture{{(get_size().x - height * 16 / 9) / 2, 0}, {height * 16 / 9, height}};
    eng::Gui* gui = get_gui();
    if (eng::TextureRef texture = picture_ && gui ? gui->get_image_textures().get(picture_) : nullptr)
        canvas.texture(texture, picture);
    else
        canvas.gradient(picture, {0.18, 0.29, 0.45, 1}, {0.06, 0.10, 0.18, 1});
    const bool lit = perma_focused_ || has_focus() || is_hovered();
    eng::StyleBox frame = theme.get_stylebox("EventButton", lit ? "hover" : "normal");
    // The frame is drawn over the picture, which a filled background would cover.
    frame.bg = {0, 0, 0, 0};
    if (perma_focused_)
        frame.border_width += 2;
    canvas.style_box(picture, frame);
    const eng::TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    const std::string key = poster_.name + ":poster_name";
    caption_.set_text(translations ? translations->tr(key) : key);
    caption_.set_revision(get_theme_revision());
    caption_.set_font_size(theme.get_font_size("Caption"));
    caption_.set_width(get_size().x);
    caption_.set_center(true);
    const eng::TextLayout& layout = caption_.get();
    canvas.text(layout, {0, picture.size.y + (CAPTION - layout.get_size().y) / 2},
                theme.get_color(lit ? "Heading" : "Caption", "font_color"));
}
