/*
 * Shares one texture among the users of a picture by keeping weak references under the key the
 * loader resolves from a path, so the cache itself keeps no texture alive.
 */
#include "engine/gfx/TextureCache.h"

#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/res/ResourceLoader.h"

namespace eng {

TextureRef TextureCache::get(std::string_view path) {
    std::string key, file;
    if (loader_.resolve(path, key, file) != OK) {
        Console::printf_error("[Texture] {}: not a picture path", path);
        return nullptr;
    }
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (TextureRef live = it->second.lock())
            return live;
        // The texture has been freed; its dead entry must go, because the emplace below would
        // leave an existing key as it is.
        textures_.erase(it);
    }
    ResourceLoader::Result loaded = loader_.load_result(path);
    auto image = std::dynamic_pointer_cast<Image>(loaded.resource);
    if (!image) {
        Console::printf_error("[Texture] {}",
                              loaded.message.empty() ? file + ": not a picture" : loaded.message);
        return nullptr;
    }
    TextureRef texture = renderer_.create_texture(*image);
    if (!texture) {
        Console::printf_error("[Texture] {}: the picture cannot be made a texture", file);
        return nullptr;
    }
    textures_.emplace(key, texture);
    return texture;
}

// Tells whether get would answer without loading; it neither loads nor removes a dead entry.
bool TextureCache::has(std::string_view path) const {
    std::string key, file;
    if (loader_.resolve(path, key, file) != OK)
        return false;
    auto it = textures_.find(key);
    return it != textures_.end() && !it->second.expired();
}

} // namespace eng
