/*
 * Draws a picture held in memory across the whole control and asks for a redraw only when a
 * different picture object is set; without a picture, a Gui or a texture it draws nothing.
 */
#include "Global/GameMenu/PictureRect.h"

#include "engine/gfx/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"

PictureRect::PictureRect(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
}

void PictureRect::set_picture(std::shared_ptr<const eng::Image> picture) {
    if (picture == picture_)
        return;
    picture_ = std::move(picture);
    queue_redraw();
}

void PictureRect::on_draw(eng::Canvas& canvas) {
    eng::Gui* gui = get_gui();
    if (!picture_ || !gui)
        return;
    if (eng::TextureRef texture = gui->get_image_textures().get(picture_))
        canvas.texture(texture, {{0, 0}, get_size()});
}
