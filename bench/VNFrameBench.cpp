// The game's own work per frame on the visual-novel screen with the null renderer: the whole game is
// running ec_1, and each iteration is one frame of the tree clock and the screen's draw list; every 30th
// frame goes one line on. Then the idle frame: the line fully shown, nothing moving but the textbox's
// glow, which must build no draw list and allocate nothing (allocations counted by a replaced operator
// new).
#include "Main/Game.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "StoryMachine/Story.h"
#include "engine/core/Console.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/io/UserDirs.h"
#include "engine/ui/Gui.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

namespace {
std::atomic<uint64_t> allocations{0};
} // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

// A temporary user folder and the whole game, its start-up sequence done; nullptr when it did not build.
struct BenchGame {
    std::string root;
    std::unique_ptr<Game> game;
    BenchGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        setenv("LANTRENS_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        eng::Console::set_quiet(true);
        Game::Options options;
        options.resource_root = eng::UserDirs::executable_dir() + "/../resources";
        // The setup loads with the frames, so the measured frames start from the same point anywhere.
        options.loader_thread = false;
        game = std::make_unique<Game>(options);
        std::vector<std::string> errors;
        if (!game->build(errors)) {
            game.reset();
            return;
        }
        game->start();
        for (int i = 0; i < 600 && !game->get_entry()->is_done(); ++i)
            game->frame(1.0 / 60);
        game->get_main()->new_game();
        for (int i = 0; i < 60; ++i)
            game->frame(1.0 / 60);
        if (game->get_main()->current_screen != "VN")
            game.reset();
    }
    ~BenchGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_IdleVNFrame(benchmark::State& state) {
    BenchGame bench;
    if (!bench.game) {
        state.SkipWithError("the visual novel is not shown");
        return;
    }
    Game& game = *bench.game;
    // The first picture's transition and the line's reveal end well within this.
    for (int i = 0; i < 300; ++i) {
        game.frame(1.0 / 60);
        eng::Gui::of(&game.get_tree())->draw();
    }
    eng::Gui* gui = eng::Gui::of(&game.get_tree());
    eng::NullRenderer renderer;
    const uint64_t builds = gui->get_list_build_count();
    uint64_t frames = 0, replays = 0, allocated = 0;
    for (auto _ : state) {
        const uint64_t before = allocations.load();
        game.frame(1.0 / 60);
        gui->draw();
        allocated += allocations.load() - before;
        // The glow's pulse step: the window plays the lists again (not the game's frame work).
        if (gui->has_new_picture()) {
            ++replays;
            state.PauseTiming();
            gui->play(renderer);
            state.ResumeTiming();
        }
        ++frames;
    }
    state.counters["lists_built_per_frame"] =
        static_cast<double>(gui->get_list_build_count() - builds) / static_cast<double>(frames);
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["replayed_frames_per_s"] = static_cast<double>(replays) / (frames / 60.0);
}
BENCHMARK(BM_IdleVNFrame)->Unit(benchmark::kMicrosecond);

void BM_VNFrame(benchmark::State& state) {
    BenchGame bench;
    if (!bench.game) {
        state.SkipWithError("the visual novel is not shown");
        return;
    }
    Game& game = *bench.game;
    Story& story = *game.get_story();
    int frame = 0;
    eng::Gui* gui = eng::Gui::of(&game.get_tree());
    for (auto _ : state) {
        game.frame(1.0 / 60);
        benchmark::DoNotOptimize(gui->draw());
        if (++frame % 30 == 0) {
            story.forward_to_pause();
            if (!story.is_running())
                story.start_from_event_name(Main::FIRST_EVENT);
        }
    }
}
BENCHMARK(BM_VNFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
