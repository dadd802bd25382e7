#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneTree.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

// Hears the final mix. The audio thread runs on its own; each step of the tree bumps a generation, and
// the step is heard once three whole buffers were mixed after it (the first may have begun before
// the change, the second ramps to the new gains). Nothing here depends on how fast the machine is.
class MixTap {
public:
    explicit MixTap(eng::AudioMixer& mixer) : mixer_(mixer) {
        mixer_.set_tap([this](std::span<const int16_t> samples) {
            std::lock_guard lock(mutex_);
            if (buffers_of_generation_++ == 2)
                last_.assign(samples.begin(), samples.end());
            cv_.notify_all();
        });
    }
    ~MixTap() { mixer_.set_tap(nullptr); }

    // Steps the tree, then gives a buffer mixed wholly after the step (empty on a 10 s time-out).
    std::vector<int16_t> step(eng::SceneTree& tree, double delta) {
        tree.step(delta);
        return hear();
    }
    std::vector<int16_t> hear() {
        std::unique_lock lock(mutex_);
        buffers_of_generation_ = 0;
        last_.clear();
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return buffers_of_generation_ > 2; });
        return last_;
    }

private:
    eng::AudioMixer& mixer_;
    std::mutex mutex_;
    std::condition_variable cv_;
    int buffers_of_generation_ = 0;
    std::vector<int16_t> last_;
};

// The amplitude of one frequency in the left channel of interleaved stereo samples.
inline double amplitude_at(const std::vector<int16_t>& samples, double frequency, int rate) {
    double re = 0.0, im = 0.0;
    const size_t frames = samples.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        re += samples[i * 2] * std::cos(phase);
        im += samples[i * 2] * std::sin(phase);
    }
    return frames ? 2.0 * std::hypot(re, im) / static_cast<double>(frames) : 0.0;
}

// A mono 16-bit WAV file of a sine (or, with frequency 0, a constant level).
inline bool write_tone_wav(const std::string& path, double frequency, double seconds, int amplitude,
                           int rate = 48000) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<int16_t> data(frames);
    for (uint32_t i = 0; i < frames; ++i)
        data[i] = static_cast<int16_t>(
            frequency > 0 ? std::lround(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate))
                          : amplitude);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const auto put32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    const auto put16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = frames * 2;
    std::fwrite("RIFF", 1, 4, f);
    put32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    std::fwrite("data", 1, 4, f);
    put32(bytes);
    std::fwrite(data.data(), 2, data.size(), f);
    return std::fclose(f) == 0;
}
