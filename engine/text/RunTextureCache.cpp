/*
 * Makes a texture for a run the first time it is asked for and hands out the same one afterwards,
 * starting over when the renderer changes or the map is full.
 */
#include "engine/text/RunTextureCache.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/text/TextServer.h"

#include <fmt/format.h>

namespace eng {

void RunTextureCache::set_renderer(Renderer* renderer) {
    if (renderer != renderer_)
        textures_.clear();
    renderer_ = renderer;
}

TextureRef RunTextureCache::get(const TextLayout::Run& run) {
    if (!renderer_ || run.text.empty() || run.face < 0)
        return nullptr;
    std::string key = fmt::format("{}:{}:{}:{}", run.face, run.size, run.style, run.text);
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    if (textures_.size() >= MAX_ENTRIES)
        textures_.clear();
    Image image;
    TextureRef tex = TextServer::get().render_run(run.face, run.size, run.style, run.text, image)
                         ? renderer_->create_texture(image)
                         : nullptr;
    // A run that could not be drawn is kept as nullptr too, so it is not tried again every frame.
    ++renders_;
    textures_.emplace(std::move(key), tex);
    return tex;
}

} // namespace eng
