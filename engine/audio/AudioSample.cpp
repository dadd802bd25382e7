#include "engine/audio/AudioSample.h"

#include "engine/audio/AudioMixer.h"
#include "engine/io/Files.h"
#include "engine/res/FileResourceLoader.h"
#include "engine/res/ResourceLoader.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <optional>

namespace eng {

namespace {

uint32_t le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// A WAV's length in seconds, from its format chunk and its data chunk held to the bytes the file has;
// none when its chunks do not fit the file. SDL allocates what a chunk's size says before reading it,
// so fixed is the file with the data chunk's size (and the whole's) set to what is there.
std::optional<double> wav_seconds(std::string_view b, std::string& fixed) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return std::nullopt;
    double bytes_per_second = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint64_t left = b.size() - at - 8;
        const uint64_t size = le32(b, at + 4);
        if (id == "data") {
            if (bytes_per_second <= 0)
                return std::nullopt;
            const uint32_t held = static_cast<uint32_t>(std::min(size, left));
            fixed.assign(b.substr(0, at + 8 + held));
            for (int k = 0; k < 4; ++k) {
                fixed[at + 4 + k] = static_cast<char>(held >> (8 * k));
                fixed[4 + k] = static_cast<char>(static_cast<uint32_t>(fixed.size() - 8) >> (8 * k));
            }
            return static_cast<double>(held) / bytes_per_second;
        }
        if (size > left)
            return std::nullopt;
        if (id == "fmt " && size >= 16)
            bytes_per_second = static_cast<double>(le32(b, at + 8 + 4)) * le16(b, at + 8 + 2) *
                               std::max<int>(le16(b, at + 8 + 14) / 8, 1);
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// The length in seconds an Ogg Vorbis file states (the granule of its last page over the rate of its
// first), or none.
std::optional<double> vorbis_seconds(std::string_view b) {
    if (b.size() < 27 || b.substr(0, 4) != "OggS")
        return std::nullopt;
    const size_t packet = 27 + static_cast<uint8_t>(b[26]);
    if (packet + 16 > b.size() || b.substr(packet, 7) != "\x01vorbis")
        return std::nullopt;
    const uint32_t rate = le32(b, packet + 12);
    const size_t last = b.rfind("OggS");
    if (rate == 0 || last + 14 > b.size())
        return std::nullopt;
    const uint64_t granule =
        static_cast<uint64_t>(le32(b, last + 6)) | static_cast<uint64_t>(le32(b, last + 10)) << 32;
    return static_cast<double>(granule) / rate;
}

} // namespace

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
    const std::string where = name.empty() ? "" : name + ": ";
    // Only what the header states is decoded: a few kilobytes of Ogg can hold an hour of sound.
    std::string fixed_wav;
    std::optional<double> seconds = wav_seconds(bytes, fixed_wav);
    if (seconds)
        bytes = fixed_wav;
    else
        seconds = vorbis_seconds(bytes);
    if (!seconds) {
        message = where + "not a WAV or Ogg Vorbis sound (or its header is damaged)";
        return nullptr;
    }
    auto too_long = [&](double length) {
        message =
            where + fmt::format("a sound of {:.0f} s; sounds are at most {:.0f} s (longer ones are songs)",
                                length, MAX_SECONDS);
        return nullptr;
    };
    if (*seconds > MAX_SECONDS)
        return too_long(*seconds);
    // Closed here rather than by SDL_mixer, which leaves it open when a file that is no WAV fails to load.
    SDL_RWops* data = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = data ? Mix_LoadWAV_RW(data, 0) : nullptr;
    if (data)
        SDL_RWclose(data);
    if (!chunk) {
        message = where + Mix_GetError();
        return nullptr;
    }
    // A header that understated the length: the decoded sound is held to it all the same.
    const double decoded = static_cast<double>(chunk->alen) / (static_cast<double>(mixer->get_frequency()) *
                                                               mixer->get_channels() * sizeof(int16_t));
    if (decoded > MAX_SECONDS + 1.0) {
        Mix_FreeChunk(chunk);
        return too_long(decoded);
    }
    // A WAV that is only its header decodes to no sound at all (and no buffer to copy from).
    std::vector<int16_t> samples(chunk->abuf ? chunk->alen / sizeof(int16_t) : 0);
    if (!samples.empty())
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
