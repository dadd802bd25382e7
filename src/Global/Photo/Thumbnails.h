#pragma once

#include <memory>
#include <string>

namespace eng {
class Image;
class ResourceLoader;
} // namespace eng

// Small pictures of the catalogued ones for buttons and strips: the copy the build renders beside the
// pictures (assets/<set>/covers/<name>.png for assets/<set>/images/.../<name>.png and
// assets/<set>/posters/<name>.png) when there is one, else the picture averaged down, which is cheap
// enough for a frame. Nothing full-sized stays in memory for a thumbnail.
class Thumbnails {
public:
    static constexpr int WIDTH = 240;
    static constexpr int HEIGHT = 135;

    // The small copy's resource path; "" for a path outside an images or posters folder.
    static std::string small_copy_of(const std::string& path);
    // The picture averaged down to width by height, a few samples a texel.
    static std::shared_ptr<const eng::Image> averaged(const eng::Image& image, int width = WIDTH,
                                                      int height = HEIGHT);
    // The small copy, else the picture averaged down; nullptr when neither loads. `loaded` is the file
    // read.
    static std::shared_ptr<const eng::Image> load(eng::ResourceLoader& loader, const std::string& path,
                                                  std::string* loaded = nullptr);
};
