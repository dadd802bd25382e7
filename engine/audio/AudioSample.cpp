#include "engine/audio/AudioSample.h"

#include "engine/audio/AudioMixer.h"
#include "engine/io/Files.h"
#include "engine/res/FileResourceLoader.h"
#include "engine/res/ResourceLoader.h"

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
    std::string bytes;
    if (Error e = Files::read_all(path, bytes); e != OK) {
        message = path + ": cannot read (" + error_name(e) + ")";
        return nullptr;
    }
    auto sample = decode(bytes, path, message);
    if (sample)
        sample->set_path(path);
    return sample;
}

std::shared_ptr<AudioSample> AudioSample::decode(std::string_view bytes, const std::string& name,
                                                 std::string& message) {
    AudioMixer* mixer = AudioMixer::get_singleton();
    if (!mixer) {
        message = (name.empty() ? "" : name + ": ") + "no audio device to decode for";
        return nullptr;
    }
    // Closed here rather than by SDL_mixer, which leaves it open when a file that is no WAV fails to load.
    SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = data ? Mix_LoadWAV_RW(data, 0) : nullptr;
    if (data)
        SDL_RWclose(data);
    if (!chunk) {
        message = (name.empty() ? "" : name + ": ") + Mix_GetError();
        return nullptr;
    }
    std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return std::make_shared<AudioSample>(std::move(samples), mixer->get_frequency(), mixer->get_channels());
}

void AudioSample::register_formats(ResourceLoader& loader) {
    for (const char* ext : {"wav", "ogg"})
        loader.add_file_format(ext,
                               [](std::string&& bytes, std::shared_ptr<Resource>& out, std::string& why) {
                                   out = decode(bytes, "", why);
                                   return out ? OK : ERR_FILE_CORRUPT;
                               });
}

} // namespace eng
