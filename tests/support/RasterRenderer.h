/*
 * Paints draw calls on the CPU into one picture of 2560 by 1440 that a test can capture and read.
 * Rectangles, textures and triangles take the same path: the shape is cut to the clip and the
 * frame to give a range of whole pixels, and each pixel covered is mixed into the frame by its
 * alpha. Textures keep their pixels in memory so that they can be sampled directly. Render targets
 * and blend modes are accepted but have no effect, so drawing goes to the frame.
 */
#pragma once

#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

// A plain CPU renderer into a picture at the design size, enough to look at what a draw list shows
// (fills, flat triangles, textures with nearest sampling, clips) before a real one is at hand.
class RasterRenderer : public eng::Renderer {
public:
    class Picture : public eng::Texture {
    public:
        Picture(const eng::Image& image) : eng::Texture(image.get_width(), image.get_height(), false) {
            pixels.set_data(image.get_width(), image.get_height(), image.get_data());
        }
        eng::Image pixels;
    };

    RasterRenderer() : frame_(2560, 1440) {}
    std::string_view get_name() const override { return "raster"; }
    eng::TextureRef create_texture(const eng::Image& image) override {
        return std::make_shared<Picture>(image);
    }
    // A streaming texture is an ordinary picture made from a new image of that size;
    // update_texture refuses with false, so it keeps its first content.
    eng::TextureRef create_streaming_texture(int w, int h) override {
        return create_texture(eng::Image(w, h));
    }
    bool update_texture(eng::Texture&, const eng::Image&) override { return false; }
    eng::TextureRef create_render_target(int w, int h) override { return create_texture(eng::Image(w, h)); }
    void begin_frame(eng::Color c) override { frame_.fill(px(c)); }
    void end_frame() override {}
    void set_target(eng::Texture*) override {}
    eng::Texture* get_target() const override { return nullptr; }
    // Fills the whole frame, whatever clip is set.
    void clear(eng::Color c) override { frame_.fill(px(c)); }
    // The rectangle is copied, so the caller's may go away afterwards; null turns clipping off.
    // The clip stays in force across frames, as begin_frame does not reset it.
    void set_clip(const eng::Rect2* clip) override {
        has_clip_ = clip != nullptr;
        if (clip)
            clip_ = *clip;
    }
    void set_blend_mode(BlendMode) override {}
    void fill_rect(const eng::Rect2& r, eng::Color c) override {
        int x0, y0, x1, y1;
        bounds(r, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                blend(x, y, c);
    }
    void draw_texture(const eng::Texture& t, const eng::Rect2& src, const eng::Rect2& dst,
                      eng::Color m) override {
        // The cast is unchecked: the texture must be one that this renderer created.
        const auto& img = static_cast<const Picture&>(t).pixels;
        // An empty source rectangle stands for the whole texture.
        const eng::Rect2 s =
            src.is_empty() ? eng::Rect2{{0, 0}, {double(t.get_width()), double(t.get_height())}} : src;
        int x0, y0, x1, y1;
        bounds(dst, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The middle of the output pixel is mapped back into the source. With a source 4
                // wide from 0 drawn 8 wide from 100, pixel 103 gives 3.5 * 4 / 8 = 1.75, so column
                // 1. The unclipped dst is used so that a clip cuts the picture without shifting
                // it; an empty dst has no pixels to loop over, so nothing is divided by zero.
                const int sx = int(s.position.x + (x + 0.5 - dst.position.x) * s.size.x / dst.size.x);
                const int sy = int(s.position.y + (y + 0.5 - dst.position.y) * s.size.y / dst.size.y);
                const eng::Image::Pixel p = img.get_pixel(sx, sy);
                blend(x, y, {p.r / 255.0 * m.r, p.g / 255.0 * m.g, p.b / 255.0 * m.b, p.a / 255.0 * m.a});
            }
        }
    }
    void draw_geometry(const eng::Texture*, std::span<const Vertex> v, std::span<const int> idx) override {
        // Takes three indices per triangle; one or two left over at the end are ignored.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            const double minx = std::min({a.position.x, b.position.x, c.position.x});
            const double maxx = std::max({a.position.x, b.position.x, c.position.x});
            const double miny = std::min({a.position.y, b.position.y, c.position.y});
            const double maxy = std::max({a.position.y, b.position.y, c.position.y});
            int x0, y0, x1, y1;
            bounds({{minx, miny}, {maxx - minx, maxy - miny}}, x0, y0, x1, y1);
            // Twice the signed area of the triangle p, q, (x, y): the sign tells on which side of
            // the line from p to q the point lies, and zero means on it.
            auto edge = [](eng::Vector2 p, eng::Vector2 q, double x, double y) {
                return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
            };
            // Dividing by this makes the weights positive inside for either winding. For (0,0),
            // (4,0), (0,4) it is 16, and pixel (1,1), with its middle at (1.5, 1.5), gets 0.25,
            // 0.375 and 0.375. A triangle without area is skipped, as it would divide by zero.
            const double area = edge(a.position, b.position, c.position.x, c.position.y);
            if (area == 0)
                continue;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const double px = x + 0.5, py = y + 0.5;
                    const double w0 = edge(b.position, c.position, px, py) / area;
                    const double w1 = edge(c.position, a.position, px, py) / area;
                    const double w2 = edge(a.position, b.position, px, py) / area;
                    // A middle exactly on an edge counts as inside, so two triangles sharing that
                    // edge both paint it. The whole triangle takes the first vertex's colour.
                    if (w0 >= 0 && w1 >= 0 && w2 >= 0)
                        blend(x, y, a.color);
                }
            }
        }
    }
    void set_output_size(eng::Vector2) override {}
    eng::Vector2 get_output_size() const override { return {2560, 1440}; }
    // Since end_frame does nothing, this gives whatever has been drawn so far, even in the middle
    // of a frame.
    std::shared_ptr<eng::Image> capture() override {
        auto out = std::make_shared<eng::Image>();
        out->set_data(frame_.get_width(), frame_.get_height(), frame_.get_data());
        return out;
    }

private:
    static eng::Image::Pixel px(eng::Color c) {
        // Clamping comes before the cast so that values outside 0 to 1 cannot wrap round; 0.5
        // becomes 127.5 and rounds to 128.
        auto b = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        return {b(c.r), b(c.g), b(c.b), b(c.a)};
    }
    // Gives a range that excludes x1 and y1 and takes in partly covered pixels: 10.3 to 12.1
    // becomes 10 to 13, that is columns 10, 11 and 12. A shape wholly outside the frame ends with
    // x1 <= x0 or y1 <= y0, so the callers' loops do not run.
    void bounds(const eng::Rect2& r0, int& x0, int& y0, int& x1, int& y1) const {
        const eng::Rect2 r = has_clip_ ? r0.intersection(clip_) : r0;
        if (r.is_empty()) {
            x0 = y0 = x1 = y1 = 0;
            return;
        }
        x0 = std::max(0, int(std::floor(r.left())));
        y0 = std::max(0, int(std::floor(r.top())));
        x1 = std::min(frame_.get_width(), int(std::ceil(r.right())));
        y1 = std::min(frame_.get_height(), int(std::ceil(r.bottom())));
    }
    // The coordinates must lie inside the frame, which bounds() sees to. Red at alpha 0.5 over
    // black gives 0.5, stored as 128; the result is always opaque.
    void blend(int x, int y, eng::Color c) {
        const eng::Image::Pixel d = frame_.get_pixel(x, y);
        const double a = std::clamp(c.a, 0.0, 1.0);
        frame_.set_pixel(x, y,
                         px({c.r * a + d.r / 255.0 * (1 - a), c.g * a + d.g / 255.0 * (1 - a),
                             c.b * a + d.b / 255.0 * (1 - a), 1}));
    }

    eng::Image frame_;
    // Has meaning only while has_clip_ is true; switching the clip off leaves the old rectangle
    // here.
    eng::Rect2 clip_;
    bool has_clip_ = false;
};
