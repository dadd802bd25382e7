/*
 * Plays a sample through one voice and reports its natural end: play records in started_ whether
 * the voice began, and sync_voices emits finished once that voice falls silent.
 */
#include "engine/audio/SoundPlayer.h"

namespace eng {

SoundPlayer::SoundPlayer(std::string name) : AudioPlayer(std::move(name)) {}

void SoundPlayer::bind_methods(MethodTable& t) {
    t.bind<&SoundPlayer::play>("play");
    t.bind<&SoundPlayer::is_playing>("is_playing");
    t.bind_property("loop", &SoundPlayer::is_loop, &SoundPlayer::set_loop);
}

void SoundPlayer::set_sample(std::shared_ptr<const AudioSample> sample) {
    stop();
    sample_ = std::move(sample);
}

void SoundPlayer::play() {
    voice_.set_paused(is_inside_tree() && !can_process());
    started_ = voice_.play(sample_, get_bus(), loop_, static_cast<float>(get_output_gain()));
}

void SoundPlayer::stop() {
    voice_.stop();
    started_ = false;
}

void SoundPlayer::sync_voices() {
    sync_voice(voice_, 1.0);
    // stop clears started_, so a stopped sound emits nothing; the state is reset before the emit
    // so that a handler can call play again.
    if (started_ && !voice_.is_playing()) {
        started_ = false;
        voice_.stop();
        finished.emit();
    }
}

} // namespace eng
