#pragma once

#include "engine/gfx/Texture.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <unordered_map>

namespace eng {

class Renderer;

// The pictures of shaped runs of text, made once per renderer and reused every frame, so a typing
// reveal or a frame that changes nothing draws no glyphs. Runs are drawn white and tinted when drawn.
class RunTextureCache {
public:
    static constexpr size_t MAX_ENTRIES = 4096;

    explicit RunTextureCache(Renderer* renderer = nullptr) : renderer_(renderer) {}
    // Drops every picture: they belong to the old renderer.
    void set_renderer(Renderer* renderer);
    Renderer* get_renderer() const { return renderer_; }
    // nullptr without a renderer or for a run that draws nothing.
    TextureRef get(const TextLayout::Run& run);
    size_t size() const { return textures_.size(); }
    // Pictures made since the start (a cached frame makes none).
    uint64_t get_render_count() const { return renders_; }

private:
    Renderer* renderer_;
    std::unordered_map<std::string, TextureRef> textures_;
    uint64_t renders_ = 0;
};

} // namespace eng
