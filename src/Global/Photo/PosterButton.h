#pragma once

#include "Global/Photo/PosterCollection.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/BaseButton.h"

#include <memory>
#include <string>

namespace eng {
class Image;
class ResourceLoader;
} // namespace eng

// One poster of the poster screen: its picture small, and under it the caption, the translation of
// "<name>:poster_name". The selected poster keeps an amber frame (set_perma_focused).
class PosterButton : public eng::BaseButton {
    ENG_CLASS(PosterButton, eng::BaseButton)
public:
    static constexpr double PICTURE_WIDTH = 560;
    static constexpr double CAPTION = 64;

    PosterButton(PosterCollection::Poster poster, eng::ResourceLoader& loader);

    void set_perma_focused(bool focused);
    bool is_perma_focused() const { return perma_focused_; }
    // The picture's resource path.
    const std::string& get_tex() const { return poster_.tex; }
    const PosterCollection::Poster& get_poster() const { return poster_; }
    eng::Vector2 get_minimum_size() const override;

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    PosterCollection::Poster poster_;
    eng::ResourceLoader& loader_;
    std::shared_ptr<const eng::Image> picture_;
    bool loaded_ = false;
    bool perma_focused_ = false;
    eng::ShapedText caption_;
};
