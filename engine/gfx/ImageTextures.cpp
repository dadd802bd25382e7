/*
 * Keeps one texture per live picture and spreads the uploading over frames. A picture enters
 * textures_ only through send_rows, called with all its rows from get or with a share of them from
 * upload_prepared, which works on the front of prepared_. An entry counts only while its weak
 * pointer leads to the same picture; entries of dead pictures move to retired_, which is emptied
 * bit by bit.
 */
#include "engine/gfx/ImageTextures.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"

#include <algorithm>

namespace eng {

void ImageTextures::set_renderer(Renderer* renderer) {
    if (renderer != renderer_) {
        textures_.clear();
        retired_.clear();
        // A half-sent texture belongs to the old renderer, so each waiting upload starts again at
        // row 0 and keeps its place in the queue.
        for (Upload& upload : prepared_) {
            upload.texture.reset();
            upload.next_row = 0;
        }
    }
    renderer_ = renderer;
}

bool ImageTextures::send_rows(Upload& upload, const std::shared_ptr<const Image>& image, int rows) {
    if (!upload.texture) {
        upload.texture = renderer_->create_blank_texture(image->get_width(), image->get_height());
        upload.next_row = 0;
        // True means the upload is over, not that it worked: upload_prepared then drops the
        // picture, and get notices the failure by finding no entry.
        if (!upload.texture)
            return true;
    }
    rows = std::min(rows, image->get_height() - upload.next_row);
    if (!renderer_->update_texture_rows(*upload.texture, *image, upload.next_row, rows)) {
        upload.texture.reset();
        return true;
    }
    upload.next_row += rows;
    if (upload.next_row < image->get_height())
        return false;
    textures_[image.get()] = Entry{image, std::move(upload.texture)};
    ++uploads_;
    return true;
}

TextureRef ImageTextures::get(const std::shared_ptr<const Image>& image) {
    if (!renderer_ || !image || image->is_empty())
        return nullptr;
    if (auto it = textures_.find(image.get()); it != textures_.end()) {
        if (it->second.image.lock() == image)
            return it->second.texture;
        // The address matches but the picture is another one, so the stored texture must not be
        // returned.
        textures_.erase(it);
    }
    // Wanted before its turn ends: the rest of it goes up now.
    auto going = std::find_if(prepared_.begin(), prepared_.end(),
                              [&](const Upload& u) { return u.texture && u.image.lock() == image; });
    Upload now;
    // Finishing a queued upload leaves its item in prepared_ with the texture moved out;
    // upload_prepared later drops it because has is true.
    Upload& upload = going != prepared_.end() ? *going : now;
    upload.image = image;
    send_rows(upload, image, image->get_height());
    auto it = textures_.find(image.get());
    return it != textures_.end() ? it->second.texture : nullptr;
}

bool ImageTextures::has(const Image& image) const {
    auto it = textures_.find(&image);
    return it != textures_.end() && it->second.image.lock().get() == &image;
}

void ImageTextures::prepare(const std::shared_ptr<const Image>& image) {
    if (image && !image->is_empty() && !has(*image))
        prepared_.push_back(Upload{image, nullptr, 0});
}

void ImageTextures::upload_prepared() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            retired_.push_back(std::move(it->second.texture));
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // The total is checked before each release, so at least one texture goes per frame, however
    // large.
    for (int64_t freed = 0; !retired_.empty() && freed < 4 * UPLOAD_PIXELS_PER_FRAME;) {
        freed += static_cast<int64_t>(retired_.front()->get_width()) * retired_.front()->get_height();
        retired_.pop_front();
    }
    if (!renderer_)
        return;
    int64_t budget = UPLOAD_PIXELS_PER_FRAME;
    while (!prepared_.empty() && budget > 0) {
        Upload& upload = prepared_.front();
        std::shared_ptr<const Image> image = upload.image.lock();
        if (!image || has(*image)) {
            prepared_.pop_front();
            continue;
        }
        // At least one row a frame, however wide the picture.
        const int left = image->get_height() - (upload.texture ? upload.next_row : 0);
        // At 2560 wide, a full budget gives 921600 / 2560 = 360 rows, so 1440 rows take four
        // frames. The width is not zero, since prepare refuses empty pictures.
        const int rows =
            static_cast<int>(std::min<int64_t>(left, std::max<int64_t>(1, budget / image->get_width())));
        budget -= static_cast<int64_t>(rows) * image->get_width();
        if (send_rows(upload, image, rows))
            prepared_.pop_front();
    }
}

} // namespace eng
