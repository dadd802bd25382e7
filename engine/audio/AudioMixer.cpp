/*
 * Opens SDL_mixer's device, hands out its channels by bus and scales each channel's samples
 * itself. open() allocates states_, one entry per channel, and publishes the mixer as the process
 * singleton; close() undoes both. A caller acquires a channel, sets its gain, plays a chunk on it
 * and later releases it. The gain is stored atomically, and apply_gain() on the audio thread ramps
 * towards it, while play_channel() and set_tap() hold Lock as they change what that thread uses.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioServer.h"
#include "engine/core/Console.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

AudioMixer* g_open_mixer = nullptr;
bool g_silence_reported = false;

// SDL_mixer hides the device it opened; ours is the only one playing in the process.
uint32_t find_playing_device() {
    // SDL device ids start at 1, so 0 can mean that none was found; Lock then locks nothing.
    for (uint32_t id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            return id;
    return 0;
}

void report_silence(const char* why) {
    if (g_silence_reported)
        return;
    g_silence_reported = true;
    Console::printf_error("[Audio] no audio device ({}): the game runs silent.", why);
}

} // namespace

AudioMixer::AudioMixer(AudioServer& server) : server_(server) {}

AudioMixer::~AudioMixer() {
    close();
}

AudioMixer* AudioMixer::get_singleton() {
    return g_open_mixer;
}

bool AudioMixer::open(const Options& options) {
    if (open_)
        return true;
    if (g_open_mixer) {
        Console::print_error("[Audio] another mixer holds the audio device.");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report_silence(SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.buffer_frames) != 0) {
        report_silence(Mix_GetError());
        // SDL counts subsystem starts, so this failure has to balance the successful
        // SDL_InitSubSystem above.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked. apply_gain() needs the real
    // count to split samples into frames.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    device_ = find_playing_device();
    music_channels_ = std::max(options.music_channels, 1);
    // With the default Options, music takes channels 0 to 15 and sound 16 to 47, 48 in all; each
    // range keeps at least one channel.
    channel_count_ = music_channels_ + std::max(options.sound_channels, 1);
    Mix_AllocateChannels(channel_count_);
    Mix_GroupChannels(0, music_channels_ - 1, 1);
    Mix_GroupChannels(music_channels_, channel_count_ - 1, 2);
    // Registered effects hold raw pointers into this array, so it must stay in place while the
    // mixer is open.
    states_ = std::make_unique<ChannelState[]>(static_cast<size_t>(channel_count_));
    for (int i = 0; i < channel_count_; ++i)
        states_[static_cast<size_t>(i)].channels = channels_;
    Mix_SetPostMix(&AudioMixer::post_mix, this);
    open_ = true;
    g_open_mixer = this;
    Console::printf("[Audio] {} Hz, {} channels, {} mixer channels on {}", frequency_, channels_,
                    channel_count_, SDL_GetCurrentAudioDriver());
    return true;
}

void AudioMixer::close() {
    if (!open_)
        return;
    // The callback, the channels and the device go before states_, because the audio thread
    // reaches states_ through them; freeing it earlier would leave apply_gain() with a dangling
    // pointer.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    states_.reset();
    tap_ = nullptr;
    channel_count_ = 0;
    device_ = 0;
    open_ = false;
    g_open_mixer = nullptr;
}

int AudioMixer::acquire_channel(std::string_view bus) {
    if (!open_)
        return -1;
    const bool music = bus == AudioServer::MUSIC_BUS;
    const int from = music ? 0 : music_channels_;
    const int to = music ? music_channels_ : channel_count_;
    for (int ch = from; ch < to; ++ch) {
        ChannelState& state = states_[static_cast<size_t>(ch)];
        if (!state.taken) {
            state.taken = true;
            return ch;
        }
    }
    Console::printf_error("[Audio] every channel of bus {} is in use.", bus);
    return -1;
}

void AudioMixer::release_channel(int channel) {
    if (!open_ || channel < 0 || channel >= channel_count_)
        return;
    Mix_HaltChannel(channel);
    states_[static_cast<size_t>(channel)].taken = false;
}

// A bus the server returns as null counts as 1.0, which leaves "Master" alone in effect. With
// "Master" and the bus both at 0.5 the result is 0.25; asking for "Master" itself gives 0.5, not
// its square.
double AudioMixer::get_bus_gain(std::string_view bus) const {
    const auto gain_of = [this](std::string_view name) {
        const AudioBus* b = server_.get_bus(server_.get_bus_index(name));
        return b ? b->get_linear_gain() : 1.0;
    };
    const double master = gain_of(AudioServer::MASTER_BUS);
    return bus == AudioServer::MASTER_BUS ? master : master * gain_of(bus);
}

void AudioMixer::set_channel_gain(int channel, float gain) {
    if (open_ && channel >= 0 && channel < channel_count_)
        states_[static_cast<size_t>(channel)].gain.store(gain, std::memory_order_relaxed);
}

bool AudioMixer::play_channel(int channel, void* chunk, int loops, bool paused) {
    if (!open_ || channel < 0 || channel >= channel_count_ || !chunk)
        return false;
    Lock lock(this);
    ChannelState& state = states_[static_cast<size_t>(channel)];
    // Starting at the target avoids a ramp from the gain the channel's previous sound ended on.
    // apply_gain() also writes applied, so this needs the lock.
    state.applied = state.gain.load(std::memory_order_relaxed);
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(chunk), loops) < 0) {
        Console::printf_error("[Audio] playing on channel {} failed: {}", channel, Mix_GetError());
        return false;
    }
    // SDL_mixer drops a channel's effects when it stops, so each start registers the gain again.
    Mix_RegisterEffect(channel, &AudioMixer::apply_gain, nullptr, &state);
    if (paused)
        Mix_Pause(channel);
    return true;
}

void AudioMixer::set_channel_paused(int channel, bool paused) {
    if (!open_ || channel < 0 || channel >= channel_count_)
        return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

bool AudioMixer::is_channel_playing(int channel) const {
    return open_ && channel >= 0 && channel < channel_count_ && Mix_Playing(channel) != 0;
}

void AudioMixer::stop_channel(int channel) {
    if (open_ && channel >= 0 && channel < channel_count_)
        Mix_HaltChannel(channel);
}

void AudioMixer::set_tap(Tap tap) {
    // Keeps post_mix() from calling the tap while it is being replaced.
    Lock lock(this);
    tap_ = std::move(tap);
}

void AudioMixer::apply_gain(int, void* stream, int length, void* data) {
    auto* state = static_cast<ChannelState*>(data);
    const float target = state->gain.load(std::memory_order_relaxed);
    const float from = state->applied;
    auto* samples = static_cast<int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(int16_t));
    const int frames = std::max(count / state->channels, 1);
    const float step = (target - from) / static_cast<float>(frames);
    for (int i = 0; i < count; ++i) {
        // The integer division gives the frame number, so all samples of a frame share one gain.
        // Going from 1.0 to 0.0 over 4 stereo frames, step is -0.25 and the frames get 0.75, 0.5,
        // 0.25 and 0: the buffer ends on the target, where the next one starts.
        const float g = from + step * static_cast<float>(i / state->channels + 1);
        const float v = std::round(static_cast<float>(samples[i]) * g);
        // A gain above 1 can leave the 16-bit range, so the value saturates.
        samples[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    state->applied = target;
}

void AudioMixer::post_mix(void* data, uint8_t* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(data);
    if (mixer->tap_)
        mixer->tap_(std::span<const int16_t>(reinterpret_cast<const int16_t*>(stream),
                                             static_cast<size_t>(length) / sizeof(int16_t)));
}

AudioMixer::Lock::Lock(AudioMixer* mixer) {
    if (mixer && mixer->open_ && mixer->device_) {
        device_ = mixer->device_;
        SDL_LockAudioDevice(device_);
    }
}

AudioMixer::Lock::~Lock() {
    if (device_)
        SDL_UnlockAudioDevice(device_);
}

} // namespace eng
