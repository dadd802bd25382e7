#pragma once

#include "engine/gfx/Texture.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Renderer;
class ResourceLoader;

// Textures by picture path: a path asked for again while its texture lives gets the same texture. The
// cache holds them weakly, so a texture goes with its last user.
class TextureCache {
public:
    TextureCache(Renderer& renderer, ResourceLoader& loader) : renderer_(renderer), loader_(loader) {}

    // nullptr and a console line when the picture cannot be loaded or made a texture.
    TextureRef get(std::string_view path);
    bool has(std::string_view path) const;
    // Forgets every path (the textures live on with their users).
    void clear() { textures_.clear(); }

private:
    Renderer& renderer_;
    ResourceLoader& loader_;
    std::unordered_map<std::string, std::weak_ptr<Texture>> textures_;
};

} // namespace eng
