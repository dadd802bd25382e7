// Video: decoding the test video (320x180 VP8), and the main thread's share of playing it — starting a
// player and the frames after — which must never hold a frame (budget: 33 ms when a video starts).
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

const std::string VIDEO = std::string(LANTRENS_SOURCE_DIR) + "/tests/engine/video/fixtures/moving_bar.webm";

std::shared_ptr<const std::string> video_bytes() {
    std::string bytes;
    eng::Files::read_all(VIDEO, bytes);
    return std::make_shared<const std::string>(std::move(bytes));
}

void BM_VideoDecodeFrames(benchmark::State& state) {
    const auto bytes = video_bytes();
    eng::VideoDecoder decoder;
    std::string message;
    if (decoder.open(bytes, "moving_bar.webm", message) != eng::OK) {
        state.SkipWithError(message.c_str());
        return;
    }
    eng::Image image;
    double time = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (decoder.next_frame(image, time, message) != eng::OK)
            decoder.rewind(message);
        else
            ++frames;
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VideoDecodeFrames);

// One iteration: a player starts a pooled (already loaded) video and the tree runs its first frame.
void BM_VideoPlayerStart(benchmark::State& state) {
    eng::Console::set_quiet(true);
    std::string message;
    auto stream = eng::VideoStream::from_bytes(*video_bytes(), "moving_bar.webm", message);
    eng::SceneTree tree;
    auto* player = tree.get_root()->create_child<eng::VideoPlayer>();
    player->set_stream(stream);
    double longest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        player->play();
        tree.step(1.0 / 60);
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_ms"] = longest;
    state.counters["budget_ms"] = 33.0;
}
BENCHMARK(BM_VideoPlayerStart)->Unit(benchmark::kMicrosecond);

// One iteration: a frame of the tree while the video plays and loops (60 frames a second for a 24 frames
// a second video, so some frames take a picture and some do not).
void BM_VideoPlayerFrame(benchmark::State& state) {
    std::string message;
    auto stream = eng::VideoStream::from_bytes(*video_bytes(), "moving_bar.webm", message);
    eng::SceneTree tree;
    auto* player = tree.get_root()->create_child<eng::VideoPlayer>();
    player->set_stream(stream);
    player->set_loop(true);
    player->play();
    double longest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tree.step(1.0 / 60);
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_ms"] = longest;
    state.counters["shown"] = player->get_frames_shown();
}
BENCHMARK(BM_VideoPlayerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
