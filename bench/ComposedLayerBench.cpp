// The frame in which a layer starts to be blurred (the game menu over the frozen screen): the layer's
// list drawn into a render target, the blur chain run and the result composed, in a 1600x900 window
// through OpenGL on llvmpipe. Beside it a frame of the same screen drawn plainly and a frame after the
// blur started, which shows the blurred picture kept (budget: a screen opening, no frame over 33 ms;
// after the first, a whole frame within 8 ms). Then a control subtree blurred (the map under a panel):
// the frame its blur starts, and the frames after it while a panel slides above it on the same layer,
// which must not blur the map again.
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/ComposedControl.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureRect.h"
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// A full-screen picture with lines of text over it.
void fill_screen(eng::Node& parent, eng::Renderer& renderer) {
    auto* picture = parent.create_child<eng::TextureRect>("Picture", harbour_picture(renderer));
    picture->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    for (int i = 0; i < 12; ++i) {
        auto* line =
            parent.create_child<eng::Label>("Line" + std::to_string(i), "The lanterns sway over the quay.");
        line->set_position({200, 100 + 100.0 * i});
    }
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
    fill_screen(*screen, renderer);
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

void BM_SubtreeBlurUnderASlidingPanel(benchmark::State& state) {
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
    auto* map = tree.get_root()->create_child<eng::ComposedControl>("Map");
    map->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    fill_screen(*map, renderer);
    auto* panel = tree.get_root()->create_child<eng::Panel>("Panel");
    panel->set_position({880, 420});
    panel->set_size({800, 600});
    for (int i = 0; i < 5; ++i)
        frame_ms(*gui, renderer);
    constexpr int SLIDE_FRAMES = 20;
    double start = 0, sliding = 0, longest_sliding = 0;
    int runs = 0;
    const uint64_t renders_before = map->get_render_count();
    for (auto _ : state) {
        map->set_effect(eng::ComposedControl::Effect::NONE);
        frame_ms(*gui, renderer);
        map->set_effect(eng::ComposedControl::Effect::BLUR);
        const double took = frame_ms(*gui, renderer);
        state.SetIterationTime(took / 1000);
        start += took;
        for (int f = 0; f < SLIDE_FRAMES; ++f) {
            panel->set_transform_offset({-400.0 + 20.0 * f, 0});
            const double t = frame_ms(*gui, renderer);
            sliding += t;
            longest_sliding = std::max(longest_sliding, t);
        }
        ++runs;
    }
    state.counters["blur_start_frame_ms"] = start / runs;
    state.counters["sliding_panel_frame_ms"] = sliding / (runs * SLIDE_FRAMES);
    state.counters["sliding_longest_ms"] = longest_sliding;
    state.counters["map_blurs_per_slide"] =
        static_cast<double>(map->get_render_count() - renders_before) / runs;
    state.SetLabel("budget: first frame <= 33 ms, sliding frames <= 8 ms, one blur per slide");
    while (!tree.get_root()->get_children().empty())
        tree.get_root()->remove_child(tree.get_root()->get_children().back());
}
BENCHMARK(BM_SubtreeBlurUnderASlidingPanel)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
