#pragma once

#include "engine/gfx/Texture.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

namespace eng {

class Image;
class Renderer;

// The textures of pictures in memory, one per picture, made by one renderer and kept while the picture
// lives, so that every holder of a picture draws the same texture and a picture shown again is not
// uploaded again. A picture can be prepared ahead: upload_prepared makes the waiting textures a share per
// frame, so that pictures loaded for later cost their first frame nothing and joining costs no hitch.
class ImageTextures {
public:
    // Pixels uploaded ahead per frame: one full-screen picture of the design size. A picture larger
    // than that still goes, alone.
    static constexpr int64_t UPLOAD_PIXELS_PER_FRAME = 2560LL * 1440LL;

    explicit ImageTextures(Renderer* renderer = nullptr) : renderer_(renderer) {}
    // Drops every texture: they belong to the old renderer. The prepared pictures stay prepared.
    void set_renderer(Renderer* renderer);
    Renderer* get_renderer() const { return renderer_; }

    // The picture's texture, made now when it has none; nullptr without a renderer or for an empty
    // picture.
    TextureRef get(const std::shared_ptr<const Image>& image);
    bool has(const Image& image) const;
    // Queues the picture's upload for upload_prepared (held weakly: a picture let go before its turn is
    // skipped).
    void prepare(const std::shared_ptr<const Image>& image);
    // Once a frame: forgets the textures of pictures that are gone and uploads prepared pictures up to
    // the frame's share.
    void upload_prepared();
    size_t get_prepared_count() const { return prepared_.size(); }
    size_t size() const { return textures_.size(); }
    // Textures made since the start.
    uint64_t get_upload_count() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        TextureRef texture;
    };

    Renderer* renderer_;
    // By address; the weak pointer tells a live picture from a new one at a freed address.
    std::unordered_map<const Image*, Entry> textures_;
    std::deque<std::weak_ptr<const Image>> prepared_;
    uint64_t uploads_ = 0;
};

} // namespace eng
