/*
 * Renders the sequence into one sample at the first play that finds a mixer, then leaves playback
 * to SoundPlayer. set_sequence drops the old rendering.
 */
#include "engine/audio/SampleSequencePlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/core/Console.h"

namespace eng {

SampleSequencePlayer::SampleSequencePlayer(std::string name) : SoundPlayer(std::move(name)) {
    set_loop(true);
}

void SampleSequencePlayer::set_sequence(SampleSequence sequence) {
    sequence_ = std::move(sequence);
    rendered_ = false;
    set_sample(nullptr);
}

void SampleSequencePlayer::play() {
    // Without a device there is nothing to render for: the player stays silent.
    const AudioMixer* mixer = AudioMixer::get_singleton();
    if (!rendered_ && mixer) {
        // Set before the outcome is known, so a sequence that fails is reported once and not
        // rendered again until set_sequence replaces it.
        rendered_ = true;
        std::string message;
        auto rendered = sequence_.render(mixer->get_frequency(), mixer->get_channels(), message);
        if (!rendered)
            Console::printf_error("[Audio] {}: the sequence cannot play: {}", get_name(), message);
        set_sample(std::move(rendered));
    }
    SoundPlayer::play();
}

} // namespace eng
