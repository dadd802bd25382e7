/*
 * Plays a folder of numbered samples as one sequence timed to animation frames. The folder's
 * count, taken in set_soundset, tells build how many samples to load, and lay_out turns them and
 * the frame settings into sequence entries. play_loop runs that chain at its first call with an
 * open mixer and keeps the outcome, so the settings must be in place before then.
 */
#include "Global/AudioManager/Loop.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <fmt/format.h>

using eng::Console;
using eng::Files;

Loop::Loop(std::string name) : eng::SampleSequencePlayer(std::move(name)) {}

void Loop::bind_methods(eng::MethodTable& t) {
    t.bind<&Loop::play_loop>("play_loop");
    t.bind<&Loop::stop_loop>("stop_loop");
}

void Loop::set_soundset(std::string folder) {
    soundset_ = std::move(folder);
    soundset_total = count_samples(soundset_);
}

int Loop::count_samples(const std::string& folder) {
    std::vector<std::string> files, dirs;
    // A folder that cannot be listed counts as 0, which build later reports as having no samples.
    if (Files::list_dir(folder, files, dirs) != eng::OK)
        return 0;
    int count = 0;
    for (const std::string& file : files) {
        const std::string ext = Files::extension(file);
        if (!file.starts_with('.') && (ext == "wav" || ext == "ogg" || ext == "mp3"))
            ++count;
    }
    return count;
}

bool Loop::lay_out(const std::vector<std::shared_ptr<const eng::AudioSample>>& samples,
                   eng::SampleSequence& out, std::string& message) const {
    if (frame_rate <= 0.0 || total_hit <= 0) {
        message = "the frame rate and the number of hits must be above 0";
        return false;
    }
    const double f = 1.0 / frame_rate;
    // Integer division drops leftover frames: 20 frames over 3 hits give windows of 6.
    const int w = total_frame / total_hit;
    const double window = w * f;
    const double after_hit = (w - hit_frame) * f;
    const double before_hit = hit_frame * f;
    // This also catches a window of 0 frames, when there are more hits than frames.
    if (after_hit <= 0.0 || hit_frame < 0) {
        message = fmt::format("the hit frame {} is not inside the window of {} frames", hit_frame, w);
        return false;
    }
    for (size_t h = 0; h < samples.size(); ++h) {
        if (!samples[h]) {
            message = fmt::format("sample {} is missing", h + 1);
            return false;
        }
        const double length = samples[h]->get_length();
        const int index = out.add_sample(samples[h]);
        // At 10 frames per second, with 20 frames, 2 hits and hit frame 4, a window is 1 s: 0.4 s
        // before the hit and 0.6 s after. A 0.5 s sample fits: 0.4 s of silence, the sound, then
        // 0.1 s of silence. One of 0.8 s takes the other branch: its last 0.2 s, 0.2 s of silence,
        // then its first 0.6 s.
        if (length <= after_hit) {
            out.add({index, 0.0, 0.0, before_hit});
            // The max keeps a rounding error from making the closing silence negative.
            out.add({index, 0.0, length, std::max(0.0, window - before_hit - length)});
        } else {
            if (window - length < 0.0) {
                message = fmt::format("sample {} lasts {:.3f} s, longer than its window of {:.3f} s", h + 1,
                                      length, window);
                return false;
            }
            // The head plays from the hit to the window's end, the tail opens the window: a loop of one
            // sample joins up across windows.
            out.add({index, after_hit, length - after_hit, window - length});
            out.add({index, 0.0, after_hit, 0.0});
        }
    }
    return true;
}

bool Loop::build() {
    std::vector<std::shared_ptr<const eng::AudioSample>> samples;
    std::string message;
    // The first load that leaves a message ends the loop, and that message reaches the console
    // below.
    for (int h = 1; h <= soundset_total && message.empty(); ++h) {
        auto sample = eng::AudioSample::load(fmt::format("{}/{}.{}", soundset_, h, format), message);
        samples.push_back(sample);
    }
    eng::SampleSequence sequence;
    if (message.empty() && samples.empty())
        message = "no samples in " + soundset_;
    if (message.empty() && lay_out(samples, sequence, message)) {
        set_sequence(std::move(sequence));
        return true;
    }
    Console::printf_error("[Audio] loop {} cannot be built: {}", get_name(), message);
    return false;
}

void Loop::play_loop() {
    if (!built_ && !failed_) {
        // Without a device nothing decodes; the loop is built once one is open.
        if (!eng::AudioMixer::get_singleton())
            return;
        built_ = build();
        // A failed build is remembered, so later calls neither load again nor repeat the console
        // line.
        failed_ = !built_;
    }
    if (built_)
        play();
}
