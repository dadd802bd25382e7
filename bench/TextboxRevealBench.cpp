// A frame of the textbox's typing reveal by the length of the line (range(0) characters): the tree clock
// and the frame's draw list, with run pictures made for the null renderer. The line is laid out once when
// it comes; a reveal frame must then cost the same whatever the line's length (budget: the game's own
// work per frame, 0.5 ms). range(1): 0 a line of words, 1 a greeting with a name of one long word, as a
// player may type it. The frames measured are those of the reveal's last second, with all but the last
// 200 characters shown, the most a reveal frame of the line draws; "layout_ms" is the line's first
// frame, when it is laid out with no width measured before.
#include "VN/Textbox.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Gui.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

std::string line_of(size_t length, bool name) {
    if (name)
        return "Hi " + std::string(length - 4, 'x') + ".";
    std::string line;
    while (line.size() < length)
        line += "The lanterns sway over the quay. ";
    line.resize(length);
    return line;
}

void BM_TextboxRevealFrame(benchmark::State& state) {
    eng::Console::set_quiet(true);
    eng::SceneTree tree;
    eng::NullRenderer renderer;
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->set_renderer(&renderer);
    auto* box = tree.get_root()->create_child<Textbox>();
    gui->draw();
    const std::string line = line_of(static_cast<size_t>(state.range(0)), state.range(1) != 0);
    eng::TextServer::get().clear_cache();
    const auto start = std::chrono::steady_clock::now();
    box->dialog({}, "Rosa", line);
    tree.step(1.0 / 60);
    gui->draw();
    const double layout_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // To the reveal's last second: the line again (laid out already), then one long step.
    const double last_second =
        (static_cast<double>(line.size()) - Textbox::CHARACTERS_PER_SECOND) / Textbox::CHARACTERS_PER_SECOND;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 50 == 0) {
            state.PauseTiming();
            box->dialog({}, "Rosa", line);
            tree.step(last_second);
            gui->draw();
            state.ResumeTiming();
        }
        tree.step(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
    }
    state.counters["layout_ms"] = layout_ms;
    state.SetLabel(std::to_string(line.size()) + " characters; budget 0.5 ms, the same for any length");
}
BENCHMARK(BM_TextboxRevealFrame)->ArgsProduct({{200, 2000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
