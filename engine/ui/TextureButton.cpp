/*
 * Draws a button from up to five pictures indexed by State: the draw mode picks one, an empty slot
 * falls back to the normal picture, and the focus picture goes on top.
 */
#include "engine/ui/TextureButton.h"

#include "engine/ui/Canvas.h"

namespace eng {

TextureButton::TextureButton() : TextureButton("TextureButton") {}

TextureButton::TextureButton(std::string name) : BaseButton(std::move(name)) {}

void TextureButton::set_texture(State state, TextureRef texture) {
    textures_[static_cast<int>(state)] = std::move(texture);
    update_minimum_size();
    queue_redraw();
}

void TextureButton::set_stretch(bool stretch) {
    stretch_ = stretch;
    update_minimum_size();
}

Vector2 TextureButton::get_minimum_size() const {
    const TextureRef& t = textures_[static_cast<int>(State::NORMAL)];
    // Only the normal picture sets the minimum, so the size stays the same as states change; a
    // stretched button asks for nothing.
    return t && !stretch_ ? Vector2{double(t->get_width()), double(t->get_height())} : Vector2{};
}

void TextureButton::on_draw(Canvas& canvas) {
    State state = State::NORMAL;
    switch (get_draw_mode()) {
    case DrawMode::DISABLED:
        state = State::DISABLED;
        break;
    case DrawMode::PRESSED:
    case DrawMode::HOVER_PRESSED:
        state = State::PRESSED;
        break;
    case DrawMode::HOVER:
        state = State::HOVER;
        break;
    case DrawMode::NORMAL:
        break;
    }
    TextureRef t = textures_[static_cast<int>(state)] ? textures_[static_cast<int>(state)]
                                                      : textures_[static_cast<int>(State::NORMAL)];
    // Reached when the normal picture is missing too; the focus picture is then not drawn either.
    if (!t)
        return;
    const Vector2 size = stretch_ ? get_size() : Vector2{double(t->get_width()), double(t->get_height())};
    canvas.texture(t, {{0, 0}, size});
    if (has_focus() && textures_[static_cast<int>(State::FOCUSED)])
        canvas.texture(textures_[static_cast<int>(State::FOCUSED)], {{0, 0}, size});
}

} // namespace eng
