// Opens a window, draws one frame and closes: window_probe [WxH]. Exit status 1 with a message when no
// window can be had.
#include "engine/core/Console.h"
#include "engine/gfx/Renderer.h"
#include "engine/os/SdlWindow.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    eng::SdlWindow::Options options;
    if (argc > 1 && std::sscanf(argv[1], "%lfx%lf", &options.size.x, &options.size.y) != 2) {
        std::fprintf(stderr, "usage: window_probe [WxH]\n");
        return 2;
    }
    std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::create(options);
    if (!window) {
        std::fprintf(stderr, "window_probe: no window could be opened\n");
        return 1;
    }
    eng::Renderer& renderer = window->get_renderer();
    renderer.begin_frame({0.1, 0.2, 0.3, 1});
    renderer.fill_rect({{0, 0}, {1280, 720}}, {1, 1, 1, 1});
    renderer.end_frame();
    eng::Console::printf("window_probe: {} renderer, {}x{}", renderer.get_name(),
                         renderer.get_output_size().x, renderer.get_output_size().y);
    return 0;
}
