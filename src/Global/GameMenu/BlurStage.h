#pragma once

#include "engine/ui/CanvasLayer.h"

#include <memory>

namespace eng {
class Image;
class Tween;
} // namespace eng
class PictureRect;

// A layer that shows a picture and blurs it over a given time: the layer is composed through the
// renderer's blur chain, its picture halved once more at each step until MAX_LEVELS.
class BlurStage : public eng::CanvasLayer {
    ENG_CLASS(BlurStage, eng::CanvasLayer)
public:
    static constexpr int MAX_LEVELS = 5;

    BlurStage(std::string name, int layer);

    void blur(std::shared_ptr<const eng::Image> picture, double seconds);
    // No picture, no blur.
    void reset();
    // The whole stage's opacity (the menu fading in and out).
    void set_opacity(double opacity);
    PictureRect* get_picture_rect() const { return picture_; }

private:
    PictureRect* picture_;
    std::shared_ptr<eng::Tween> tween_;
};
