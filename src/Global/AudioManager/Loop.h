#pragma once

#include "engine/audio/SampleSequence.h"
#include "engine/audio/SampleSequencePlayer.h"

#include <memory>
#include <string>
#include <vector>

// A sound made of numbered samples laid out on an animation's frame grid: each sample opens one hit
// window and starts on the hit frame inside it. Built once, at the first play_loop.
class Loop : public eng::SampleSequencePlayer {
    ENG_CLASS(Loop, eng::SampleSequencePlayer)
public:
    explicit Loop(std::string name = "Loop");
    static void bind_methods(eng::MethodTable& t);

    // Also counts the folder's samples into soundset_total.
    void set_soundset(std::string folder);
    const std::string& get_soundset() const { return soundset_; }
    // Files in the folder not starting with "." whose extension is wav, ogg or mp3.
    static int count_samples(const std::string& folder);

    // The window of each sample (numbered from 1) in order; false and a message when the settings
    // break the layout (nothing after the hit, or a sample longer than its window).
    bool lay_out(const std::vector<std::shared_ptr<const eng::AudioSample>>& samples,
                 eng::SampleSequence& out, std::string& message) const;

    // Builds the loop at the first call (a console line and no sound when it cannot), then starts it.
    void play_loop();
    void stop_loop() { stop(); }
    bool is_built() const { return built_; }

    std::string format = "wav";
    int soundset_total = 1;
    int total_frame = 1;
    int total_hit = 1;
    int hit_frame = 0;
    double frame_rate = 60.0;

private:
    bool build();

    std::string soundset_ = "Audio/";
    bool built_ = false;
    bool failed_ = false;
};
