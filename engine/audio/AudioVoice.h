#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioSample;

// One sample playing on one mixer channel of a bus, held while it plays. Without a mixer a voice
// keeps its state silently: a looping voice counts as playing until stopped, a one-shot ends at once.
class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice() { stop(); }
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Starts the sample from its beginning at the given gain; a voice already playing stops first.
    // False when no channel is free or the sample is not in the mixer's format (a console line says so),
    // or the sample is empty.
    bool play(std::shared_ptr<const AudioSample> sample, std::string_view bus, bool loop, float gain);
    void stop();
    bool is_playing() const;
    // The factor for the samples (player volume, fades, bus and master), applied at the next buffer.
    void set_gain(float gain);
    void set_paused(bool paused);
    bool is_paused() const { return paused_; }
    const std::shared_ptr<const AudioSample>& get_sample() const { return sample_; }

private:
    std::shared_ptr<const AudioSample> sample_;
    int channel_ = -1;
    bool silent_loop_ = false;
    bool paused_ = false;
};

} // namespace eng
