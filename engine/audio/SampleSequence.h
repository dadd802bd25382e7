#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioSample;

// A loop laid out ahead of time: a row of entries, each a piece of one sample (from offset, for
// duration seconds) followed by silence. Rendered once into a single sample, it plays back to back and
// repeats without a gap, which scheduling the pieces frame by frame could not promise.
class SampleSequence {
public:
    struct Entry {
        int sample = 0;
        double offset = 0.0;
        double duration = 0.0;
        double silence = 0.0;
    };

    // Its index for entries.
    int add_sample(std::shared_ptr<const AudioSample> sample);
    int get_sample_count() const { return static_cast<int>(samples_.size()); }
    const std::shared_ptr<const AudioSample>& get_sample(int index) const;
    // Negative times count as 0; a piece running past the sample's end is filled with silence.
    void add(const Entry& entry);
    // A window of `window` seconds in which the sample starts `hit` seconds in. When the sample is longer
    // than the rest of the window after the hit, its tail opens the window and its head closes it, so
    // that windows in a row sound continuous. False, adding nothing, when the hit is not inside the
    // window, the sample is missing or longer than the window.
    bool add_hit_window(int sample, double window, double hit);
    const std::vector<Entry>& get_entries() const { return entries_; }
    // The whole sequence in seconds: every duration and silence.
    double get_length() const;

    // One sample of the whole sequence at the given rate and channel count. Entry boundaries fall on
    // the frames nearest their times counted from the start, so a long sequence does not drift. nullptr
    // and a message when an entry names a missing sample or one of another format, or it is empty.
    std::shared_ptr<AudioSample> render(int frequency, int channels, std::string& message) const;

private:
    std::vector<std::shared_ptr<const AudioSample>> samples_;
    std::vector<Entry> entries_;
};

} // namespace eng
