#pragma once

#include "engine/ui/Control.h"

#include <memory>

namespace eng {
class Image;
}

// A picture in memory (a screenshot, a save's picture) stretched over the control; its texture is the
// one the Gui keeps for the picture, so showing the same picture twice uploads it once.
class PictureRect : public eng::Control {
    ENG_CLASS(PictureRect, eng::Control)
public:
    explicit PictureRect(std::string name = "PictureRect");

    void set_picture(std::shared_ptr<const eng::Image> picture);
    const std::shared_ptr<const eng::Image>& get_picture() const { return picture_; }

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    std::shared_ptr<const eng::Image> picture_;
};
