// Save pictures: the screen (1920x1080) scaled to the save browser's size with the Lanczos filter and
// written as PNG. Never per frame; a quick save does it once (about 16 ms expected for the scaling).
#include "engine/gfx/Image.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::shared_ptr<eng::Image> screen() {
    auto image = std::make_shared<eng::Image>(1920, 1080);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            image->set_pixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    return image;
}

void BM_LanczosSavePicture(benchmark::State& state) {
    const std::shared_ptr<eng::Image> image = screen();
    for (auto _ : state)
        benchmark::DoNotOptimize(image->resized_lanczos(368, 207));
}
BENCHMARK(BM_LanczosSavePicture)->Unit(benchmark::kMillisecond);

void BM_EncodeSavePicturePng(benchmark::State& state) {
    const std::shared_ptr<eng::Image> small = screen()->resized_lanczos(368, 207);
    for (auto _ : state)
        benchmark::DoNotOptimize(small->encode_png());
}
BENCHMARK(BM_EncodeSavePicturePng)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
