#pragma once

#include "engine/gfx/Image.h"
#include "engine/gfx/NullRenderer.h"

#include <memory>

// A null renderer that measures how much of each picture it is given is covered and counts what is drawn,
// for tests of drawing code without a window.
class CoverageRenderer : public eng::NullRenderer {
public:
    class RecordedTexture : public eng::Texture {
    public:
        RecordedTexture(int w, int h) : eng::Texture(w, h, false) {}
        // Pixels with some coverage: a run of text that drew glyphs has many.
        int covered = 0;
    };

    CoverageRenderer() : NullRenderer({2560, 1440}) {}

    eng::TextureRef create_texture(const eng::Image& image) override {
        auto t = std::make_shared<RecordedTexture>(image.get_width(), image.get_height());
        for (size_t i = 3; i < image.get_data().size(); i += 4)
            t->covered += image.get_data()[i] > 128;
        ++textures_made;
        return t;
    }
    void fill_rect(const eng::Rect2&, eng::Color) override { ++fills; }
    void draw_texture(const eng::Texture&, const eng::Rect2&, const eng::Rect2&, eng::Color) override {
        ++draws;
    }
    void draw_geometry(const eng::Texture*, std::span<const Vertex>, std::span<const int>) override {
        ++geometry;
    }

    int textures_made = 0;
    int fills = 0;
    int draws = 0;
    int geometry = 0;
};
