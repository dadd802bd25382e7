/*
 * Gives a window's picture without drawing: one opaque colour at the window's size, black for any
 * window but the fake one.
 */
#include "Main/NullRenderer.h"

#include "engine/gfx/Image.h"
#include "engine/os/FakeWindow.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<const eng::Image> NullRenderer::capture(const eng::Window& window) {
    const eng::Vector2 size = window.get_size();
    const auto* fake = dynamic_cast<const eng::FakeWindow*>(&window);
    const eng::Color c = fake ? fake->get_clear_color() : eng::Color{0, 0, 0, 1};
    // Clamping keeps an out-of-range component within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return std::make_shared<const eng::Image>(static_cast<int>(size.x), static_cast<int>(size.y),
                                              eng::Image::Pixel{byte(c.r), byte(c.g), byte(c.b), 255});
}
