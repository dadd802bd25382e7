/*
 * Checks how Loop turns timing given in frames into an eng::SampleSequence, and how that sequence
 * sounds once a mixer plays it. The layout tests call lay_out with silent samples, where nothing
 * but the lengths counts. The mix test writes flat tones to disk, runs the whole path from
 * set_soundset through play_loop to the mixer, and searches the recorded output for jumps in
 * level. Both use the timing of set_chime, so the windows of the layout table are also the ones
 * expected in the recording.
 */
#include "Global/AudioManager/Loop.h"

#include "engine/audio/AudioSample.h"
#include "engine/audio/MixerFixture.h"

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

using Entry = eng::SampleSequence::Entry;

// At a rate of 1000 one value lasts a millisecond, so 0.75 s becomes 750 values and the expected
// durations carry no rounding. The cast truncates, so lengths should be whole milliseconds.
std::shared_ptr<const eng::AudioSample> silent(double seconds) {
    return std::make_shared<eng::AudioSample>(std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0),
                                              1000, 1);
}

// 120 frames, two hits, the hit on frame 30, at 60 frames a second.
void set_chime(Loop& loop) {
    // 120 frames over 2 hits make windows of 60 frames, one second each; frame 30 is then 30 / 60
    // = 0.5 s into its window.
    loop.total_frame = 120;
    loop.total_hit = 2;
    loop.hit_frame = 30;
    loop.frame_rate = 60.0;
}

TEST(Loop, LaysEachSampleOnTheHitFrameOfItsWindow) {
    struct Case {
        const char* what;
        std::vector<double> lengths;
        // An entry is {sample, offset, duration, silence}: play duration seconds of the sample
        // from offset, then stay silent. The 0.75 s sample has 0.5 s of room after the hit, so its
        // last 0.25 s wraps to the window's start, 0.25 s of silence leads up to the hit, and its
        // head fills the rest.
        std::vector<Entry> entries;
    };
    // One-second windows, the hit half a second in.
    const Case cases[] = {
        {"short samples: silence, the sample, silence",
         {0.2, 0.5},
         {{0, 0, 0, 0.5}, {0, 0, 0.2, 0.3}, {1, 0, 0, 0.5}, {1, 0, 0.5, 0}}},
        {"a long sample: its tail opens the window, its head closes it",
         {0.75},
         {{0, 0.5, 0.25, 0.25}, {0, 0, 0.5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<const eng::AudioSample>> samples;
        for (double l : c.lengths)
            samples.push_back(silent(l));
        eng::SampleSequence sequence;
        std::string message;
        Loop loop;
        set_chime(loop);
        ASSERT_TRUE(loop.lay_out(samples, sequence, message)) << message;
        // Fatal on a mismatch, because the loop below indexes the result by the expected count.
        ASSERT_EQ(sequence.get_entries().size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            const Entry& got = sequence.get_entries()[i];
            EXPECT_EQ(got.sample, c.entries[i].sample) << i;
            EXPECT_NEAR(got.offset, c.entries[i].offset, 1e-9) << i;
            EXPECT_NEAR(got.duration, c.entries[i].duration, 1e-9) << i;
            EXPECT_NEAR(got.silence, c.entries[i].silence, 1e-9) << i;
        }
        EXPECT_NEAR(sequence.get_length(), static_cast<double>(c.lengths.size()), 1e-9);
    }
}

TEST(Loop, RefusesSettingsWithNothingAfterTheHitOrASampleLongerThanItsWindow) {
    std::string message;
    eng::SampleSequence sequence;
    Loop loop;
    set_chime(loop);
    // At 1.5 s the wrapped tail would run into the sample's own head. The message counts samples
    // from 1.
    EXPECT_FALSE(loop.lay_out({silent(1.5)}, sequence, message));
    EXPECT_EQ(message, "sample 1 lasts 1.500 s, longer than its window of 1.000 s");
    // The frames of a window run from 0 to 59, so 60 is the first value refused.
    loop.hit_frame = 60;
    EXPECT_FALSE(loop.lay_out({silent(0.1)}, sequence, message));
    EXPECT_EQ(message, "the hit frame 60 is not inside the window of 60 frames");
    loop.total_hit = 0;
    EXPECT_FALSE(loop.lay_out({silent(0.1)}, sequence, message));
}

TEST(Loop, CountsTheSamplesOfItsFolder) {
    TempUserDirs dirs;
    // Three of the six count: the name with a leading dot is skipped, and so are the two without
    // an audio extension. One byte of content is enough, so nothing is decoded for the count.
    for (const char* file : {"1.wav", "2.ogg", "3.mp3", ".4.wav", "notes.txt", "loop.cfg"})
        std::ofstream(dirs.root() + "/" + file) << "x";
    Loop loop;
    loop.set_soundset(dirs.root());
    EXPECT_EQ(loop.soundset_total, 3);
}

// The whole mix from the moment it is armed, to find where the loop's samples fall.
class Recorder {
public:
    explicit Recorder(eng::AudioMixer& mixer) : mixer_(mixer) {
        // The callback captures this and shares heard_ with left(), hence the lock on both sides.
        // The destructor removes the tap while the mutex and the buffer still exist.
        mixer_.set_tap([this](std::span<const int16_t> samples) {
            std::lock_guard lock(mutex_);
            heard_.insert(heard_.end(), samples.begin(), samples.end());
            cv_.notify_all();
        });
    }
    ~Recorder() { mixer_.set_tap(nullptr); }
    // Left channel of the first `seconds` (empty on a time-out).
    std::vector<int16_t> left(double seconds, int rate) {
        // The mix is interleaved stereo: two values per frame, the left one at the even index.
        const size_t want = static_cast<size_t>(seconds * rate) * 2;
        std::unique_lock lock(mutex_);
        if (!cv_.wait_for(lock, std::chrono::seconds(30), [&] { return heard_.size() >= want; }))
            return {};
        std::vector<int16_t> out;
        for (size_t i = 0; i < want; i += 2)
            out.push_back(heard_[i]);
        return out;
    }

private:
    eng::AudioMixer& mixer_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<int16_t> heard_;
};

class LoopMixTest : public MixerFixture {};

TEST_F(LoopMixTest, ALoopOf120FramesAndTwoHitsStartsEachSampleHalfASecondIntoItsSecond) {
    const std::string set = dirs.root() + "/chime";
    std::filesystem::create_directories(set);
    // Flat levels tell the samples apart: the first short, the second longer than the half second
    // after its hit, so its tail opens its window.
    ASSERT_TRUE(write_tone_wav(set + "/1.wav", 0, 0.2, 4000, RATE));
    ASSERT_TRUE(write_tone_wav(set + "/2.wav", 0, 0.7, 8000, RATE));
    Loop* loop = tree.get_root()->create_child<Loop>("chime");
    set_chime(*loop);
    loop->set_soundset(set);
    ASSERT_EQ(loop->soundset_total, 2);

    tap.reset();
    // The recorder has to listen before play_loop, or the silence that leads up to the first hit
    // could be cut short and loop_start would come out wrong.
    Recorder recorder(mixer);
    loop->play_loop();
    ASSERT_TRUE(loop->is_built());
    tree.step(0.01);
    const std::vector<int16_t> left = recorder.left(3.0, RATE);
    ASSERT_FALSE(left.empty());
    // Returns left.size() when nothing is loud enough, so a result must be checked before it is
    // used as an index.
    const auto first_above = [&](size_t from, int threshold) {
        for (size_t i = from; i < left.size(); ++i)
            if (left[i] > threshold)
                return i;
        return left.size();
    };
    // The first sample sounds at its hit: the loop began half a second before it.
    const size_t hit1 = first_above(0, 2000);
    ASSERT_LT(hit1, left.size());
    const auto at = [&](double seconds) { return left[hit1 + static_cast<size_t>(seconds * RATE)]; };
    const double loop_start = static_cast<double>(hit1) / RATE - 0.5;
    EXPECT_GE(loop_start, -0.002) << "nothing sounds before the loop's first window";
    // Sample 1 lasts 0.2 s: 0.1 s after the hit is inside it, 0.35 s is past its end and still
    // before the second window.
    EXPECT_NEAR(at(0.1), 4000, 200);
    EXPECT_NEAR(at(0.35), 0, 200);
    // Second window, from 0.5 s after the first hit: the tail of sample 2, silence, its head at the hit.
    const size_t window2 = first_above(hit1 + RATE / 4, 6000);
    // The threshold of 6000 lies between the two levels, 4000 and 8000, so sample 1 cannot trigger
    // it.
    EXPECT_NEAR(static_cast<double>(window2 - hit1) / RATE, 0.5, 0.002);
    EXPECT_NEAR(at(0.6), 8000, 300);
    EXPECT_NEAR(at(0.85), 0, 200);
    const size_t hit2 = first_above(hit1 + RATE * 9 / 10, 6000);
    // The tail of sample 2 is 0.7 - 0.5 = 0.2 s long and ends 0.7 s after the first hit. The
    // search from 0.9 s therefore finds the head, not the tail.
    EXPECT_NEAR(static_cast<double>(hit2 - window2) / RATE, 0.5, 0.002) << "half a second into its window";
    EXPECT_NEAR(at(1.25), 8000, 300);
    EXPECT_NEAR(at(1.75), 0, 200);
    // And round again: the first sample one loop (two seconds) later.
    const size_t again = first_above(hit1 + RATE * 19 / 10, 2000);
    EXPECT_NEAR(static_cast<double>(again - hit1) / RATE, 2.0, 0.002);
}

} // namespace
