// The floor under the game's start: a bare window with the game's renderer drawing one line of CJK text,
// started as its own process as the game is. It says "[Floor] presented" on stdout at its first present,
// then presents the same frame at 60 a second until it is stopped or the seconds given have passed.
// lantrens-floor [RESOURCE_ROOT] [--quit-after SECONDS]
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/Files.h"
#include "engine/os/SdlWindow.h"
#include "engine/text/RunTextureCache.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Canvas.h"
#include "support/FloorLine.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stop = 0;

void on_signal(int) {
    stop = 1;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    std::string root;
    double quit_after = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quit-after" && i + 1 < argc)
            quit_after = std::atof(argv[++i]);
        else
            root = arg;
    }
    const auto start = std::chrono::steady_clock::now();
    // The game's own font table, so the line gets the face the game would give it.
    if (!root.empty() && eng::Files::exists(eng::Files::join(root, "fonts.yaml")))
        eng::TextServer::get().load_fonts(eng::Files::join(root, "fonts.yaml"));
    eng::SdlWindow::Options options;
    options.size = {1600, 900};
    auto window = eng::SdlWindow::create(options);
    if (!window) {
        std::fprintf(stderr, "lantrens-floor: no window\n");
        return 1;
    }
    eng::Renderer& renderer = window->get_renderer();
    eng::RunTextureCache runs(&renderer);
    eng::DrawList list;
    draw_floor_line(list, runs);
    bool told = false;
    while (!stop && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(quit_after)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            window->handle_event(e);
        renderer.begin_frame({0.1, 0.1, 0.1, 1});
        list.play(renderer);
        renderer.end_frame();
        if (!told) {
            told = true;
            std::printf("[Floor] presented\n");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return 0;
}
