#pragma once

#include "engine/gfx/Texture.h"
#include "engine/ui/Control.h"

namespace eng {

// A picture stretched as nine patches: the corners kept, the edges stretched along, the middle both
// ways, so a framed panel of any size keeps its frame.
class NinePatchRect : public Control {
    ENG_CLASS(NinePatchRect, Control)
public:
    NinePatchRect();
    explicit NinePatchRect(std::string name, TextureRef texture = nullptr);

    void set_texture(TextureRef texture);
    // Left, top, right, bottom, in the picture's pixels.
    void set_patch_margins(double left, double top, double right, double bottom);
    Vector2 get_minimum_size() const override;

protected:
    void on_draw(Canvas& canvas) override;

private:
    TextureRef texture_;
    double margins_[4] = {0, 0, 0, 0};
};

} // namespace eng
