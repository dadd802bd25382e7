#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// A picture held by a renderer, drawn by handle. Made by Renderer::create_texture and kin; the renderer
// that made it is the only one that can draw it. Freed when the last shared_ptr goes.
class Texture {
public:
    enum class Filter { LINEAR, NEAREST };

    virtual ~Texture() = default;
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    // A render target can be drawn into (Renderer::set_target) and then drawn elsewhere.
    bool is_render_target() const { return render_target_; }
    Filter get_filter() const { return filter_; }
    virtual void set_filter(Filter filter) { filter_ = filter; }
    // Bumped whenever the pixels change, so caches of derived pictures know they are stale.
    uint64_t get_revision() const { return revision_; }
    void touch() { ++revision_; }

protected:
    Texture(int width, int height, bool render_target)
        : width_(width), height_(height), render_target_(render_target) {}

private:
    int width_;
    int height_;
    bool render_target_;
    Filter filter_ = Filter::LINEAR;
    uint64_t revision_ = 0;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace eng
