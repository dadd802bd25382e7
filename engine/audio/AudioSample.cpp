#include "engine/audio/AudioSample.h"

#include "engine/audio/AudioMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace eng {

AudioSample::AudioSample(std::vector<int16_t> samples, int frequency, int channels)
    : samples_(std::move(samples)), frequency_(std::max(frequency, 1)), channels_(std::max(channels, 1)) {
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    if (!samples_.empty())
        chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples_.data()),
                                   static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
}

AudioSample::~AudioSample() {
    // The chunk only points into samples_, so freeing it halts the channels playing it and frees the
    // header.
    if (chunk_)
        Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioSample> AudioSample::load(const std::string& path, std::string& message) {
    AudioMixer* mixer = AudioMixer::get_singleton();
    if (!mixer) {
        message = path + ": no audio device to decode for";
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        message = path + ": " + Mix_GetError();
        return nullptr;
    }
    std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    auto sample =
        std::make_shared<AudioSample>(std::move(samples), mixer->get_frequency(), mixer->get_channels());
    sample->set_path(path);
    return sample;
}

} // namespace eng
