// The frame in which a layer starts to be blurred (the game menu over the frozen screen): the layer's
// list drawn into a render target, the blur chain run and the result composed, in a 1600x900 window
// through OpenGL on llvmpipe. Beside it a frame of the same screen drawn plainly and a frame after the
// blur started, which shows the blurred picture kept (budget: a screen opening, no frame over 33 ms;
// after the first, a whole frame within 8 ms).
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureRect.h"
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

eng::TextureRef harbour_picture(eng::Renderer& renderer) {
    eng::Image image(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            image.set_pixel(x, y,
                            {static_cast<uint8_t>(20 + (x * 7 + y) % 60), static_cast<uint8_t>(30 + y / 12),
                             static_cast<uint8_t>(90 + (x / 20) % 80), 255});
    return renderer.create_texture(image);
}

double frame_ms(eng::Gui& gui, eng::Renderer& renderer) {
    const auto start = std::chrono::steady_clock::now();
    gui.draw();
    renderer.begin_frame({0, 0, 0, 1});
    gui.play(renderer);
    renderer.end_frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_BlurStartFrame(benchmark::State& state) {
    auto window = offscreen_window();
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    eng::Renderer& renderer = window->get_renderer();
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->set_renderer(&renderer);
    gui->set_viewport(renderer.get_visible_rect());
    auto* screen = tree.get_root()->create_child<eng::CanvasLayer>("Screen", 0);
    auto* picture = screen->create_child<eng::TextureRect>("Picture", harbour_picture(renderer));
    picture->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    for (int i = 0; i < 12; ++i) {
        auto* line =
            screen->create_child<eng::Label>("Line" + std::to_string(i), "The lanterns sway over the quay.");
        line->set_position({200, 100 + 100.0 * i});
    }
    auto* menu = tree.get_root()->create_child<eng::CanvasLayer>("Menu", 1);
    auto* panel = menu->create_child<eng::Panel>("Panel");
    panel->set_position({880, 420});
    panel->set_size({800, 600});
    menu->set_visible(false);
    for (int i = 0; i < 5; ++i)
        frame_ms(*gui, renderer);
    double plain = 0, start = 0, kept = 0;
    int runs = 0;
    for (auto _ : state) {
        menu->set_visible(false);
        screen->set_effect(eng::CanvasLayer::Effect::NONE);
        gui->queue_redraw();
        plain += frame_ms(*gui, renderer);
        menu->set_visible(true);
        screen->set_effect(eng::CanvasLayer::Effect::BLUR);
        const double took = frame_ms(*gui, renderer);
        state.SetIterationTime(took / 1000);
        start += took;
        gui->queue_replay();
        kept += frame_ms(*gui, renderer);
        ++runs;
    }
    state.counters["plain_frame_ms"] = plain / runs;
    state.counters["blur_start_frame_ms"] = start / runs;
    state.counters["blur_kept_frame_ms"] = kept / runs;
    while (!tree.get_root()->get_children().empty())
        tree.get_root()->remove_child(tree.get_root()->get_children().back());
}
BENCHMARK(BM_BlurStartFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
