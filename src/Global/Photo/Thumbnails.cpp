/*
 * Supplies small pictures for display. load first tries the ready-made copy whose path
 * small_copy_of works out, and only when that is absent or no image does it read the full picture
 * and shrink it through averaged.
 */
#include "Global/Photo/Thumbnails.h"

#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"

#include <algorithm>

std::string Thumbnails::small_copy_of(const std::string& path) {
    // The part from the folder's name on is replaced, subfolders included:
    // "assets/a/images/x/b.png" leads to "assets/a/covers/b.png".
    for (const char* folder : {"/images/", "/posters/"})
        if (const size_t at = path.find(folder); at != std::string::npos)
            return path.substr(0, at) + "/covers/" + eng::Files::base_name(path) + ".png";
    return {};
}

std::shared_ptr<const eng::Image> Thumbnails::averaged(const eng::Image& image, int width, int height) {
    auto out = std::make_shared<eng::Image>(width, height);
    const int w = image.get_width(), h = image.get_height();
    for (int ty = 0; ty < height; ++ty)
        for (int tx = 0; tx < width; ++tx) {
            // At 2560 to 240 wide, the first texel covers columns 0 to 9, and a step of 10 / 3 = 3
            // samples columns 0, 3, 6 and 9. The lower bound of x0 + 1 gives each texel at least
            // one column when the picture is narrower than the target.
            const int x0 = tx * w / width, x1 = std::max(x0 + 1, (tx + 1) * w / width);
            const int y0 = ty * h / height, y1 = std::max(y0 + 1, (ty + 1) * h / height);
            // A few samples a texel: a full average of a 2560-wide picture would cost a frame.
            uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int y = y0; y < std::min(y1, h); y += std::max(1, (y1 - y0) / 3))
                for (int x = x0; x < std::min(x1, w); x += std::max(1, (x1 - x0) / 3)) {
                    const eng::Image::Pixel p = image.get_pixel(x, y);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    a += p.a;
                    ++n;
                }
            // An image without pixels yields no samples, and the check avoids a division by zero.
            if (n > 0)
                out->set_pixel(tx, ty,
                               {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                static_cast<uint8_t>(b / n), static_cast<uint8_t>(a / n)});
        }
    return out;
}

// The loaded path is written only on success; when nullptr is returned, the caller's string is
// unchanged.
std::shared_ptr<const eng::Image> Thumbnails::load(eng::ResourceLoader& loader, const std::string& path,
                                                   std::string* loaded) {
    const std::string small = small_copy_of(path);
    if (!small.empty() && loader.exists(small))
        if (auto image = std::dynamic_pointer_cast<const eng::Image>(loader.load_result(small).resource)) {
            if (loaded)
                *loaded = small;
            return image;
        }
    auto full = std::dynamic_pointer_cast<const eng::Image>(loader.load_result(path).resource);
    if (!full || full->is_empty())
        return nullptr;
    if (loaded)
        *loaded = path;
    return averaged(*full);
}
