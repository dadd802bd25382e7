#pragma once

#include "engine/audio/SampleSequence.h"
#include "engine/audio/SoundPlayer.h"

namespace eng {

// Plays a sample sequence as one seamless loop. The sequence is rendered at the first play and kept.
class SampleSequencePlayer : public SoundPlayer {
    ENG_CLASS(SampleSequencePlayer, SoundPlayer)
public:
    explicit SampleSequencePlayer(std::string name = "SampleSequencePlayer");

    // Replaces the sequence; the next play renders it anew.
    void set_sequence(SampleSequence sequence);
    const SampleSequence& get_sequence() const { return sequence_; }
    bool is_rendered() const { return rendered_; }

    void play() override;

private:
    SampleSequence sequence_;
    bool rendered_ = false;
};

} // namespace eng
