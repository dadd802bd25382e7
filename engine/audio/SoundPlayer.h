#pragma once

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Signal.h"

#include <memory>

namespace eng {

class AudioSample;

// Plays one sample, once or looping, on its bus (default "Sound").
class SoundPlayer : public AudioPlayer {
    ENG_CLASS(SoundPlayer, AudioPlayer)
public:
    explicit SoundPlayer(std::string name = "SoundPlayer");
    static void bind_methods(MethodTable& t);

    void set_sample(std::shared_ptr<const AudioSample> sample);
    const std::shared_ptr<const AudioSample>& get_sample() const { return sample_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool is_loop() const { return loop_; }

    // From the start, also when it is playing already.
    virtual void play();
    void stop() override;
    bool is_playing() const { return voice_.is_playing(); }

    // A one-shot sound reached its end (noticed at the end of the frame).
    Signal<> finished;

protected:
    void sync_voices() override;

private:
    std::shared_ptr<const AudioSample> sample_;
    AudioVoice voice_;
    bool loop_ = false;
    bool started_ = false;
};

} // namespace eng
