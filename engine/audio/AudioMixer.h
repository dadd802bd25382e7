#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace eng {

class AudioServer;

// The audio device, through SDL_mixer. SDL_mixer has no per-group gain, so the mixer keeps a range of
// channels per bus ("Music" first, then "Sound"; other buses share the "Sound" range) and applies each
// channel's gain itself: the player's gain times its bus's and "Master"'s, ramped over one buffer so
// changes do not click. One mixer is open at a time (SDL_mixer is process-wide). Without a device the
// game runs silent: every player keeps its state and nothing is heard.
class AudioMixer {
public:
    struct Options {
        int frequency = 48000;
        // Frames per device buffer: about 11 ms at 48 kHz.
        int buffer_frames = 512;
        int music_channels = 16;
        int sound_channels = 32;
    };
    // The final mix, interleaved signed 16-bit frames; runs on the audio thread.
    using Tap = std::function<void(std::span<const int16_t> samples)>;

    explicit AudioMixer(AudioServer& server);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // False when no device opens (the game then runs silent; the first failure of the run is logged).
    bool open(const Options& options);
    bool open() { return open(Options{}); }
    void close();
    bool is_open() const { return open_; }
    // The open mixer of the process; nullptr when there is none (silent).
    static AudioMixer* get_singleton();

    AudioServer& get_server() { return server_; }
    int get_frequency() const { return frequency_; }
    // Interleaved channels per frame (2 for stereo).
    int get_channels() const { return channels_; }

    // A free channel in the bus's range, or -1 (full, or not open).
    int acquire_channel(std::string_view bus);
    void release_channel(int channel);
    // "Master" times the bus, as a linear factor; 0 for a silent bus.
    double get_bus_gain(std::string_view bus) const;
    // The gain the channel's samples are multiplied by; read by the audio thread at its next buffer.
    void set_channel_gain(int channel, float gain);
    // Starts the sample (a Mix_Chunk) on the channel with its gain applied from the first frame, paused
    // when asked, all before the audio thread mixes again. loops -1 repeats without end.
    bool play_channel(int channel, void* chunk, int loops, bool paused);
    void set_channel_paused(int channel, bool paused);
    bool is_channel_playing(int channel) const;
    void stop_channel(int channel);

    void set_tap(Tap tap);

    // Holds the audio thread off while it lives, so several channels start in the same frame.
    class Lock {
    public:
        explicit Lock(AudioMixer* mixer);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        uint32_t device_ = 0;
    };

private:
    struct ChannelState {
        std::atomic<float> gain{1.0f};
        float applied = 1.0f; // audio thread only
        int channels = 2;
        bool taken = false;
    };

    static void apply_gain(int channel, void* stream, int length, void* state);
    static void post_mix(void* mixer, uint8_t* stream, int length);

    AudioServer& server_;
    std::unique_ptr<ChannelState[]> states_;
    Tap tap_;
    int channel_count_ = 0;
    int music_channels_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    uint32_t device_ = 0;
    bool open_ = false;
};

} // namespace eng
