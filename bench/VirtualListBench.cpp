// The virtualised list beside its budget for long lists (10,000 backlog rows): opening and scrolling
// frames <= 8 ms, memory independent of the row count. Rows are lines of shaped text, made from their
// index (nothing stored per row), in a view of the design size. The heap still held after opening and
// scrolling is counted by this binary's own operator new, for 1,000 to 100,000 rows.
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/text/ShapedText.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/VirtualList.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

namespace {

std::atomic<long long> live_bytes{0};

} // namespace

void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    live_bytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void operator delete(void* p) noexcept {
    if (!p)
        return;
    live_bytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}

namespace {

const char* const WORDS[] = {
    "The lanterns", "灯笼在港口的风里轻轻摇晃，", "swing over the quay", "老街的石阶被雨洗得发亮。",
    "and the tide", "「我们明天再来吧！」",       "turns at dusk."};

class Lines : public eng::VirtualList::Source {
public:
    struct Row : eng::VirtualList::RowView {
        eng::ShapedText text;
    };

    explicit Lines(int n) : count(n) {}
    int get_row_count() const override { return count; }
    std::unique_ptr<eng::VirtualList::RowView> make_row_view() override { return std::make_unique<Row>(); }
    double build_row(eng::VirtualList::RowView& view, int index, double width) override {
        auto& row = static_cast<Row&>(view);
        std::string text = std::to_string(index) + " ";
        for (int w = 0; w < 2 + index % 6; ++w)
            text += WORDS[(index + w) % 7];
        row.text.set_text(text);
        row.text.set_font_size(40);
        row.text.set_width(width - 40);
        return row.text.get().get_size().y + 24;
    }
    void draw_row(eng::Canvas& canvas, eng::VirtualList::RowView& view, int, const eng::Rect2& rect,
                  eng::VirtualList::RowState state) override {
        if (state.focused)
            canvas.fill_rect(rect, {1, 1, 1, 0.1});
        canvas.text(static_cast<Row&>(view).text.get(), {rect.position.x + 20, rect.position.y + 12},
                    {1, 1, 1, 1});
    }

    int count;
};

struct ListScreen {
    ListScreen() {
        eng::Console::set_quiet(true);
        eng::TextServer::get().set_locale("zh_CN");
        list = tree.get_root()->create_child<eng::VirtualList>();
        list->set_position({240, 240});
        list->set_size({2080, 1100});
        gui->update_layout();
    }
    void open(Lines& lines) {
        list->set_source(&lines);
        list->scroll_to_end();
        list->focus_row(lines.count - 1);
        frame();
    }
    void frame() {
        tree.step(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
    }

    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    eng::VirtualList* list;
};

void BM_VirtualListOpens(benchmark::State& state) {
    ListScreen screen;
    Lines lines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.list->set_source(nullptr);
        screen.open(lines);
    }
    state.SetLabel("opening frame; budget 8 ms");
}
BENCHMARK(BM_VirtualListOpens)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_VirtualListScrollFrame(benchmark::State& state) {
    ListScreen screen;
    Lines lines(static_cast<int>(state.range(0)));
    screen.open(lines);
    for (auto _ : state) {
        // A wheel step a frame, up from the newest row; back to it at the top.
        if (screen.list->is_at_start())
            screen.list->scroll_to_end();
        else
            screen.list->scroll_by(-eng::VirtualList::WHEEL_STEP);
        screen.frame();
    }
    state.SetLabel("a wheel step a frame; budget 8 ms");
}
BENCHMARK(BM_VirtualListScrollFrame)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The heap the list holds with its rows (its views and their laid-out text) after opening and 600
// frames of scrolling, as what letting the rows go frees: the same for every row count.
void BM_VirtualListMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long long held = 0;
    size_t views = 0;
    for (auto _ : state) {
        ListScreen screen;
        Lines lines(n);
        screen.open(lines);
        for (int i = 0; i < 600; ++i) {
            screen.list->scroll_by(-eng::VirtualList::WHEEL_STEP);
            screen.frame();
        }
        views = screen.list->get_view_count();
        const long long with_rows = live_bytes.load();
        screen.list->set_source(nullptr);
        held = with_rows - live_bytes.load();
    }
    state.counters["held_KB"] = static_cast<double>(held) / 1024;
    state.counters["views"] = static_cast<double>(views);
    state.SetLabel("heap held by the list after open + 600 scrolled frames; independent of the rows");
}
BENCHMARK(BM_VirtualListMemory)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
