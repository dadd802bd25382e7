#pragma once

#include "engine/gfx/Texture.h"
#include "engine/ui/Control.h"

namespace eng {

// A picture in a rectangle: scaled, tiled, kept at its size, or scaled with its aspect kept (fitting
// inside or covering the rectangle).
class TextureRect : public Control {
    ENG_CLASS(TextureRect, Control)
public:
    enum class Stretch {
        SCALE,
        TILE,
        KEEP,
        KEEP_CENTERED,
        KEEP_ASPECT,
        KEEP_ASPECT_CENTERED,
        KEEP_ASPECT_COVERED
    };

    TextureRect();
    explicit TextureRect(std::string name, TextureRef texture = nullptr);

    void set_texture(TextureRef texture);
    const TextureRef& get_texture() const { return texture_; }
    void set_stretch_mode(Stretch mode);
    Stretch get_stretch_mode() const { return stretch_; }
    // Whether the picture's size is the minimum size (off: the control may be smaller).
    void set_expand(bool expand);
    Vector2 get_minimum_size() const override;

protected:
    void on_draw(Canvas& canvas) override;

private:
    TextureRef texture_;
    Stretch stretch_ = Stretch::SCALE;
    bool expand_ = false;
};

} // namespace eng
