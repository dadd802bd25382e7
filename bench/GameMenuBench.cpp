// The save browser and the game menu beside their budgets: with 200 saves on disk, the browser's
// opening frame, a scrolling frame and a rebuild after one more save (each <= 8 ms after the first;
// no frame over 33 ms), the game menu's opening frame and a tab switch (no frame over 33 ms), and the
// heap the browser holds once every save's card was seen (independent of the number of saves: about a
// screen of pictures). The tree is drawn into lists without a renderer: the game's own work per frame.
// The heap is counted by this binary's own operator new.
#include "Global/GameMenu/GameMenu.h"
#include "Global/GameMenu/GameMenuControl.h"
#include "Global/SaveManager/FileSystemView/FileSystemView.h"
#include "Global/SaveManager/FileSystemView/SavedGameButton.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenContext.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/io/IniFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "support/BenchUserDirs.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <thread>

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

constexpr int SAVES = 200;

struct Browser {
    Browser() {
        use_temp_user_dirs();
        eng::Console::set_quiet(true);
        gui->set_viewport({{0, 0}, {2560, 1440}});
        save = tree.get_root()->create_child<Save>(nullptr);
        static bool written = false;
        if (!written) {
            written = true;
            const eng::Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT, {120, 90, 60, 255});
            for (int n = 1; n <= SAVES; ++n) {
                eng::IniFile file = save->new_save();
                save->save(save->new_save_path(Save::get_save_dir()), &picture, file);
            }
        }
    }
    FileSystemView* open() {
        view = tree.get_root()->create_child<FileSystemView>(*save);
        view->set_position({80, 200});
        view->set_size({2400, 1160});
        frame();
        return view;
    }
    void frame() {
        tree.step(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
    }
    // The pictures of the rows in view, read by their workers.
    void settle() {
        for (int i = 0; i < 200; ++i) {
            frame();
            bool reading = false;
            for (SavedGameButton* b : view->get_saved_game_buttons())
                reading = reading || b->is_reading();
            if (!reading)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    Save* save = nullptr;
    FileSystemView* view = nullptr;
};

void BM_SaveBrowserOpens(benchmark::State& state) {
    Browser browser;
    for (auto _ : state) {
        if (browser.view)
            browser.tree.get_root()->remove_child(browser.view);
        browser.open();
    }
    state.SetLabel("200 saves, the opening frame; budget 33 ms");
}
BENCHMARK(BM_SaveBrowserOpens)->Unit(benchmark::kMillisecond);

void BM_SaveBrowserScrollFrame(benchmark::State& state) {
    Browser browser;
    browser.open();
    browser.settle();
    for (auto _ : state) {
        if (browser.view->is_at_end())
            browser.view->scroll_to_start();
        else
            browser.view->scroll_by(eng::VirtualList::WHEEL_STEP);
        browser.frame();
    }
    state.SetLabel("200 saves, a wheel step a frame; budget 8 ms");
}
BENCHMARK(BM_SaveBrowserScrollFrame)->Unit(benchmark::kMillisecond);

void BM_SaveBrowserRebuild(benchmark::State& state) {
    Browser browser;
    browser.open();
    browser.settle();
    for (auto _ : state) {
        browser.view->rebuild();
        browser.frame();
    }
    state.SetLabel("200 saves, a rebuild (changed, focus-in) and its frame; budget 8 ms");
}
BENCHMARK(BM_SaveBrowserRebuild)->Unit(benchmark::kMillisecond);

// Opened, scrolled a wheel step a frame to the last save and back, each card's file and picture read
// as it came into view: the heap the browser still holds is what letting it go frees.
void BM_SaveBrowserMemory(benchmark::State& state) {
    long long held = 0;
    int pictures = 0;
    for (auto _ : state) {
        Browser browser;
        const long long before = live_bytes.load();
        browser.open();
        browser.settle();
        while (!browser.view->is_at_end()) {
            browser.view->scroll_by(eng::VirtualList::WHEEL_STEP);
            browser.settle();
        }
        browser.view->scroll_to_start();
        browser.settle();
        pictures = 0;
        for (SavedGameButton* b : browser.view->get_saved_game_buttons())
            pictures += b->get_summary().picture != nullptr;
        held = live_bytes.load() - before;
        browser.tree.get_root()->remove_child(browser.view);
        browser.view = nullptr;
    }
    state.counters["held_MB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    state.counters["pictures"] = pictures;
    state.counters["all_pictures_MB"] =
        SAVES * Save::PICTURE_WIDTH * Save::PICTURE_HEIGHT * 4.0 / (1024.0 * 1024.0);
    state.SetLabel("heap held by the browser, 200 saves all seen; about a screen of pictures, not all");
}
BENCHMARK(BM_SaveBrowserMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// No host: the menu is blocked, so the bench opens it directly as try_toggle would.
void BM_GameMenuOpensAndSwitchesTabs(benchmark::State& state) {
    Browser browser;
    ScreenContext context;
    context.save = browser.save;
    auto* menu = browser.tree.get_root()->create_child<GameMenu>(context);
    browser.frame();
    const std::vector<eng::Button*> tabs = menu->get_panel()->get_tab_buttons();
    for (auto _ : state) {
        menu->open();
        browser.frame();
        for (int i : {0, 2, 1}) {
            tabs[static_cast<size_t>(i)]->grab_focus();
            browser.frame();
        }
        state.PauseTiming();
        menu->set_off();
        browser.frame();
        state.ResumeTiming();
    }
    state.SetLabel("opening frame and three tab switches (4 frames); budget 33 ms each");
}
BENCHMARK(BM_GameMenuOpensAndSwitchesTabs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
