#include "Global/background_loading/background_loader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/res/PackedScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace eng;

namespace {

// A large screen: 48 needed files of 1 MiB each.
struct LargeScene {
    std::string root;
    ResourceLoader loader;

    LargeScene() : root(make_root()), loader(root) {
        std::string files;
        std::string data(size_t(1) << 20, 'p');
        for (int i = 0; i < 48; ++i) {
            std::string rel = "images/p" + std::to_string(i) + ".bin";
            Files::make_dirs(root + "/images");
            Files::write_atomic(root + "/" + rel, data);
            files += (i ? ", \"" : "\"") + rel + "\"";
        }
        Files::write_atomic(root + "/big.scene",
                            "[scene]\n\nfactory=\"Big\"\nfiles=PackedStringArray(" + files + ")\n");
        loader.get_scene_registry().add("Big",
                                        [](const PackedScene&) { return std::make_unique<Node>("Big"); });
    }
    ~LargeScene() { std::filesystem::remove_all(root); }

    static std::string make_root() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
        return mkdtemp(pattern.data());
    }
};

// One iteration is one frame of the main thread while the worker loads the scene over and over: the
// frame's own cost (post, hand-overs, indicator tweens, the signal) must stay far below a frame's budget.
void BM_FrameWhileLoading(benchmark::State& state) {
    LargeScene content;
    SceneTree tree;
    auto* bl = tree.get_root()->create_child<BackgroundLoader>(content.loader);
    int64_t loads = 0;
    bl->resource_loaded.connect([&](const std::string& path) {
        ++loads;
        benchmark::DoNotOptimize(bl->get_resource(path));
        bl->queue_resource(path);
    });
    bl->queue_resource("big.scene");
    for (auto _ : state)
        tree.step(1.0 / 60.0);
    state.counters["scene_loads"] = static_cast<double>(loads);
    state.counters["frames_per_load"] =
        loads ? static_cast<double>(state.iterations()) / static_cast<double>(loads) : 0.0;
}
BENCHMARK(BM_FrameWhileLoading)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame with nothing to load: the cost of the service being there.
void BM_FrameIdle(benchmark::State& state) {
    LargeScene content;
    SceneTree tree;
    tree.get_root()->create_child<BackgroundLoader>(content.loader)->queue_resource("missing.txt");
    Console::set_quiet(true);
    for (auto _ : state)
        tree.step(1.0 / 60.0);
    Console::set_quiet(false);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// A whole load of the scene on the calling thread, for scale.
void BM_SynchronousSceneLoad(benchmark::State& state) {
    LargeScene content;
    for (auto _ : state) {
        auto scene = content.loader.load("big.scene");
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_SynchronousSceneLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
