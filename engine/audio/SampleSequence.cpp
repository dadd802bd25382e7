/*
 * Lays out pieces of samples and silences on a timeline and copies them into one buffer. Samples
 * are registered first, and entries refer to them by index; the index is checked in render, not
 * when an entry is added. render validates every entry before it allocates, then walks the entries
 * with a running time.
 */
#include "engine/audio/SampleSequence.h"

#include "engine/audio/AudioSample.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace eng {

int SampleSequence::add_sample(std::shared_ptr<const AudioSample> sample) {
    samples_.push_back(std::move(sample));
    return static_cast<int>(samples_.size()) - 1;
}

const std::shared_ptr<const AudioSample>& SampleSequence::get_sample(int index) const {
    // Gives a bad index something to return a reference to.
    static const std::shared_ptr<const AudioSample> none;
    return index >= 0 && index < get_sample_count() ? samples_[static_cast<size_t>(index)] : none;
}

void SampleSequence::add(const Entry& entry) {
    entries_.push_back({entry.sample, std::max(entry.offset, 0.0), std::max(entry.duration, 0.0),
                        std::max(entry.silence, 0.0)});
}

bool SampleSequence::add_hit_window(int sample, double window, double hit) {
    const AudioSample* s = get_sample(sample).get();
    const double after_hit = window - hit;
    if (!s || hit < 0.0 || after_hit <= 0.0 || s->get_length() > window)
        return false;
    const double length = s->get_length();
    // The sample fits after the hit. With window 4, hit 1 and length 2, this adds 1 s of silence,
    // then the 2 s sample and 1 s of silence.
    if (length <= after_hit) {
        add({sample, 0.0, 0.0, hit});
        add({sample, 0.0, length, after_hit - length});
    } else {
        // The sample is too long to fit after the hit. With window 4, hit 3 and length 2, the
        // sample's second half opens the window, 2 s of silence follow, and its first half starts
        // at 3 s and ends the window.
        add({sample, after_hit, length - after_hit, window - length});
        add({sample, 0.0, after_hit, 0.0});
    }
    return true;
}

double SampleSequence::get_length() const {
    double length = 0.0;
    for (const Entry& e : entries_)
        length += e.duration + e.silence;
    return length;
}

std::shared_ptr<AudioSample> SampleSequence::render(int frequency, int channels, std::string& message) const {
    const auto frame_at = [frequency](double seconds) {
        return static_cast<int64_t>(std::llround(seconds * frequency));
    };
    for (size_t i = 0; i < entries_.size(); ++i) {
        const AudioSample* s = get_sample(entries_[i].sample).get();
        if (!s) {
            message = fmt::format("entry {}: no sample {}", i, entries_[i].sample);
            return nullptr;
        }
        if (s->get_frequency() != frequency || s->get_channels() != channels) {
            message =
                fmt::format("entry {}: sample {} is {} Hz, {} channels, not {} Hz, {} channels", i,
                            entries_[i].sample, s->get_frequency(), s->get_channels(), frequency, channels);
            return nullptr;
        }
    }
    const int64_t total = frame_at(get_length());
    if (total <= 0) {
        message = "the sequence is empty";
        return nullptr;
    }
    std::vector<int16_t> out(static_cast<size_t>(total * channels), 0);
    double time = 0.0;
    for (const Entry& e : entries_) {
        const int64_t start = frame_at(time);
        // The length is the difference of two rounded positions, not a rounded duration, so
        // neighbouring pieces meet exactly and rounding errors do not add up.
        const int64_t frames = frame_at(time + e.duration) - start;
        const AudioSample& s = *get_sample(e.sample);
        const int64_t from = frame_at(e.offset);
        // An offset past the sample's end gives a negative count, clamped to 0. Frames that are
        // not copied stay at the zeros the buffer was filled with.
        const int64_t available = std::clamp<int64_t>(s.get_frame_count() - from, 0, frames);
        if (available > 0)
            std::copy_n(s.get_samples().begin() + from * channels, available * channels,
                        out.begin() + start * channels);
        time += e.duration + e.silence;
    }
    return std::make_shared<AudioSample>(std::move(out), frequency, channels);
}

} // namespace eng
