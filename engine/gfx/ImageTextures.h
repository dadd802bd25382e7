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
// uploaded again. A picture can be prepared ahead: upload_prepared sends the waiting pictures up a share
// of rows per frame, so that pictures loaded for later cost their first frame nothing and the frames in
// which they go up do not hitch either.
class ImageTextures {
public:
    // Pixels sent up ahead per frame: a quarter of a full-screen picture of the design size, so such a
    // picture goes up in four frames and small ones share a frame.
    static constexpr int64_t UPLOAD_PIXELS_PER_FRAME = 2560LL * 1440LL / 4;

    explicit ImageTextures(Renderer* renderer = nullptr) : renderer_(renderer) {}
    // Drops every texture: they belong to the old renderer. The prepared pictures stay prepared.
    void set_renderer(Renderer* renderer);
    Renderer* get_renderer() const { return renderer_; }

    // The picture's texture, made now (or finished now, when it is going up) when it has none; nullptr
    // without a renderer or for an empty picture.
    TextureRef get(const std::shared_ptr<const Image>& image);
    // Whether the picture's texture is made and whole.
    bool has(const Image& image) const;
    // Queues the picture's upload for upload_prepared (held weakly: a picture let go before its turn is
    // skipped).
    void prepare(const std::shared_ptr<const Image>& image);
    // Once a frame: lets go of the textures of pictures that are gone, a full-screen picture's worth a
    // frame (freeing many large textures at once costs a frame too), and sends up the frame's share of
    // prepared rows.
    void upload_prepared();
    // Pictures waiting or going up.
    size_t get_prepared_count() const { return prepared_.size(); }
    size_t size() const { return textures_.size(); }
    // Textures of pictures that are gone, still to be let go.
    size_t get_retired_count() const { return retired_.size(); }
    // Textures made whole since the start.
    uint64_t get_upload_count() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        TextureRef texture;
    };
    struct Upload {
        std::weak_ptr<const Image> image;
        // Made at its first rows; the rows below next_row are in.
        TextureRef texture;
        int next_row = 0;
    };

    // Sends up to `rows` more rows of the upload; true once all are in (the texture is then kept).
    bool send_rows(Upload& upload, const std::shared_ptr<const Image>& image, int rows);

    Renderer* renderer_;
    // By address; the weak pointer tells a live picture from a new one at a freed address.
    std::unordered_map<const Image*, Entry> textures_;
    std::deque<Upload> prepared_;
    std::deque<TextureRef> retired_;
    uint64_t uploads_ = 0;
};

} // namespace eng
