/*
 * Plays a sample through a channel borrowed from the mixer, or just keeps the state when there is
 * no mixer or no chunk. play acquires a channel, sets its gain and starts it; stop hands it back.
 * channel_ is -1 while no channel is held, and the other methods go by that. A one-shot that has
 * run out keeps its channel until stop or the next play.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/core/Console.h"

namespace eng {

bool AudioVoice::play(std::shared_ptr<const AudioSample> sample, std::string_view bus, bool loop,
                      float gain) {
    stop();
    if (!sample || sample->get_frame_count() == 0)
        return false;
    AudioMixer* mixer = AudioMixer::get_singleton();
    if (!mixer || !sample->get_chunk()) {
        sample_ = std::move(sample);
        silent_loop_ = loop;
        return true;
    }
    if (sample->get_frequency() != mixer->get_frequency() ||
        sample->get_channels() != mixer->get_channels()) {
        Console::printf_error("[Audio] {} is {} Hz with {} channels; the mixer plays {} Hz with {}.",
                              sample->get_path().empty() ? "a sample" : sample->get_path(),
                              sample->get_frequency(), sample->get_channels(), mixer->get_frequency(),
                              mixer->get_channels());
        return false;
    }
    const int channel = mixer->acquire_channel(bus);
    if (channel < 0)
        return false;
    // Set before the start, so that the sound's first buffer already has this gain.
    mixer->set_channel_gain(channel, gain);
    if (!mixer->play_channel(channel, sample->get_chunk(), loop ? -1 : 0, paused_)) {
        mixer->release_channel(channel);
        return false;
    }
    channel_ = channel;
    sample_ = std::move(sample);
    return true;
}

void AudioVoice::stop() {
    // The channel is released before the sample reference is dropped, because it plays from that
    // sample's chunk.
    if (channel_ >= 0)
        if (AudioMixer* mixer = AudioMixer::get_singleton())
            mixer->release_channel(channel_);
    channel_ = -1;
    silent_loop_ = false;
    sample_.reset();
}

bool AudioVoice::is_playing() const {
    if (channel_ < 0)
        return silent_loop_;
    AudioMixer* mixer = AudioMixer::get_singleton();
    return mixer && mixer->is_channel_playing(channel_);
}

void AudioVoice::set_gain(float gain) {
    if (channel_ >= 0)
        if (AudioMixer* mixer = AudioMixer::get_singleton())
            mixer->set_channel_gain(channel_, gain);
}

void AudioVoice::set_paused(bool paused) {
    if (paused == paused_)
        return;
    // Stored even without a channel, and untouched by stop, so a later play starts paused.
    paused_ = paused;
    if (channel_ >= 0)
        if (AudioMixer* mixer = AudioMixer::get_singleton())
            mixer->set_channel_paused(channel_, paused);
}

} // namespace eng
