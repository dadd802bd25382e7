// The text and UI layer beside the game's budget of 0.5 ms of its own work per frame: laying out a
// 200-character Chinese paragraph (cold, as when a line first shows, and warm), a frame of a screen full of
// controls that changes nothing, and a frame of a typing reveal.
#include "Main/WidgetGallery.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Utf8.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <benchmark/benchmark.h>

namespace {

std::string paragraph() {
    const std::string sentence =
        "灯笼在港口的风里轻轻摇晃，老街的石阶被雨洗得发亮。她停下脚步，回头说：「我们明天再来吧！」";
    std::string text;
    while (eng::Utf8::count(text) < 200)
        text += sentence;
    size_t end = 0;
    for (int i = 0; i < 200; ++i)
        eng::Utf8::decode(text, end);
    return text.substr(0, end);
}

void BM_ChineseParagraphLayout(benchmark::State& state) {
    eng::TextServer& server = eng::TextServer::get();
    server.set_locale("zh_CN");
    const std::string text = paragraph();
    eng::TextLayout::Params params;
    params.width = 2200;
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            server.clear_cache();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(server.layout(text, params));
    }
    state.SetLabel(cold ? "cold: every width measured; budget 0.5 ms" : "warm; budget 0.5 ms");
}
BENCHMARK(BM_ChineseParagraphLayout)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_UnchangedGalleryFrame(benchmark::State& state) {
    eng::Console::set_quiet(true);
    eng::SceneTree tree;
    tree.get_root()->create_child<WidgetGallery>();
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->draw();
    for (auto _ : state) {
        tree.step(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
    }
    state.SetLabel("budget 0.5 ms");
}
BENCHMARK(BM_UnchangedGalleryFrame)->Unit(benchmark::kMicrosecond);

void BM_TypingRevealFrame(benchmark::State& state) {
    eng::SceneTree tree;
    auto* label = tree.get_root()->create_child<eng::Label>("Line", paragraph());
    label->set_autowrap(true);
    label->set_size({2200, 0});
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->draw();
    int shown = 0;
    for (auto _ : state) {
        label->set_visible_characters(shown = (shown + 1) % 201);
        tree.step(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
    }
    state.SetLabel("budget 0.5 ms");
}
BENCHMARK(BM_TypingRevealFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
