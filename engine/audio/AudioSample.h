#pragma once

#include "engine/res/Resource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace eng {

class ResourceLoader;

// A decoded sound in the open mixer's format (signed 16-bit, interleaved), ready to play on any
// channel. WAV and Ogg Vorbis files decode through SDL_mixer, which needs the mixer open.
class AudioSample : public Resource {
public:
    // Longer sounds are refused before they are decoded: decoded whole, 2 minutes at 48 kHz stereo are
    // 23 MB. Music streams instead (SongPlayer).
    static constexpr double MAX_SECONDS = 120.0;

    AudioSample(std::vector<int16_t> samples, int frequency, int channels);
    ~AudioSample() override;

    const char* get_resource_type() const override { return "AudioSample"; }

    // nullptr, with "file: why" in message, when the mixer is closed, the file is no WAV or Ogg Vorbis
    // sound, is longer than MAX_SECONDS or does not decode.
    static std::shared_ptr<AudioSample> load(const std::string& path, std::string& message);
    // The same from a file's bytes; name is for the message (none when empty).
    static std::shared_ptr<AudioSample> decode(std::string_view bytes, const std::string& name,
                                               std::string& message);
    // Lets the loader (and so its loading thread) load "wav" and "ogg" files as samples; they then need
    // the mixer open when they load.
    static void register_formats(ResourceLoader& loader);

    int get_frequency() const { return frequency_; }
    int get_channels() const { return channels_; }
    int get_frame_count() const { return static_cast<int>(samples_.size()) / channels_; }
    // Seconds.
    double get_length() const { return static_cast<double>(get_frame_count()) / frequency_; }
    std::span<const int16_t> get_samples() const { return samples_; }
    // What SDL_mixer plays; nullptr for an empty sample.
    Mix_Chunk* get_chunk() const { return chunk_; }

private:
    std::vector<int16_t> samples_;
    int frequency_;
    int channels_;
    Mix_Chunk* chunk_ = nullptr;
};

} // namespace eng
