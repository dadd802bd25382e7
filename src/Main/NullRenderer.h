#pragma once

#include <memory>

namespace eng {
class Image;
class Window;
} // namespace eng

// What a headless window shows: nothing is drawn, so its picture is the window's size in its clear colour.
class NullRenderer {
public:
    static std::shared_ptr<const eng::Image> capture(const eng::Window& window);
};
