#include "engine/audio/SampleSequence.h"

#include "MixerFixture.h"
#include "engine/audio/SampleSequencePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace eng;

namespace {

constexpr int RATE = 1000;

// A mono sample whose frame i holds base + i, so a rendered frame tells where it came from.
std::shared_ptr<AudioSample> ramp(int base, int frames) {
    std::vector<int16_t> s(static_cast<size_t>(frames));
    std::iota(s.begin(), s.end(), static_cast<int16_t>(base));
    return std::make_shared<AudioSample>(std::move(s), RATE, 1);
}

TEST(SampleSequence, RendersPiecesAndSilencesOnTheFrameGrid) {
    struct Case {
        const char* what;
        std::vector<SampleSequence::Entry> entries;
        // Frame ranges: value at the first frame of each run (0 for silence) and the run's length.
        std::vector<std::pair<int, int>> runs;
    };
    const Case cases[] = {
        {"one piece, then silence", {{0, 0.0, 0.004, 0.002}}, {{100, 4}, {0, 2}}},
        {"from an offset", {{0, 0.003, 0.002, 0.0}}, {{103, 2}}},
        {"head then tail of a window",
         {{0, 0.006, 0.004, 0.001}, {0, 0.0, 0.006, 0.0}},
         {{106, 4}, {0, 1}, {100, 6}}},
        {"leading silence", {{1, 0.0, 0.0, 0.003}, {1, 0.0, 0.002, 0.0}}, {{0, 3}, {200, 2}}},
        {"past the sample's end", {{1, 0.008, 0.005, 0.0}}, {{208, 2}, {0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleSequence seq;
        seq.add_sample(ramp(100, 10));
        seq.add_sample(ramp(200, 10));
        for (const auto& e : c.entries)
            seq.add(e);
        std::string message;
        auto out = seq.render(RATE, 1, message);
        ASSERT_TRUE(out) << message;
        std::vector<int16_t> want;
        for (auto [first, length] : c.runs)
            for (int i = 0; i < length; ++i)
                want.push_back(static_cast<int16_t>(first ? first + i : 0));
        EXPECT_EQ(std::vector<int16_t>(out->get_samples().begin(), out->get_samples().end()), want);
    }
}

TEST(SampleSequence, LongSequencesDoNotDriftAndBadOnesAreRefused) {
    SampleSequence seq;
    seq.add_sample(ramp(1, 10));
    // Windows of 1/3 ms do not fall on whole frames at 1 kHz; 300 of them still make 100 frames.
    for (int i = 0; i < 300; ++i)
        seq.add({0, 0.0, 0.0, 1.0 / 3000.0});
    std::string message;
    auto out = seq.render(RATE, 1, message);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->get_frame_count(), 100);

    SampleSequence missing;
    missing.add({3, 0.0, 0.1, 0.0});
    EXPECT_FALSE(missing.render(RATE, 1, message));
    EXPECT_EQ(message, "entry 0: no sample 3");
    SampleSequence other_rate;
    other_rate.add_sample(ramp(1, 10));
    other_rate.add({0, 0.0, 0.005, 0.0});
    EXPECT_FALSE(other_rate.render(48000, 2, message));
    EXPECT_NE(message.find("1000 Hz"), std::string::npos);
    EXPECT_FALSE(SampleSequence().render(RATE, 1, message));
    EXPECT_EQ(message, "the sequence is empty");
}

TEST(SampleSequence, HitWindowsStartEachSampleOnItsHit) {
    // 120 frames, 2 hits, the hit on frame 30, 60 frames a second: one-second windows whose sample starts
    // half a second in. A 0.3 s sample fits after the hit; a 0.8 s one wraps its tail to the front.
    SampleSequence seq;
    const int short_one = seq.add_sample(ramp(1000, 300));
    const int long_one = seq.add_sample(ramp(5000, 800));
    const double window = (120 / 2) * (1.0 / 60.0);
    const double hit = 30 * (1.0 / 60.0);
    ASSERT_TRUE(seq.add_hit_window(short_one, window, hit));
    ASSERT_TRUE(seq.add_hit_window(long_one, window, hit));
    EXPECT_DOUBLE_EQ(seq.get_length(), 2.0);
    std::string message;
    auto out = seq.render(RATE, 1, message);
    ASSERT_TRUE(out) << message;
    const auto s = out->get_samples();
    ASSERT_EQ(s.size(), 2000u);
    EXPECT_EQ(s[499], 0);
    EXPECT_EQ(s[500], 1000);  // the short sample's start on the hit
    EXPECT_EQ(s[799], 1299);  // its end
    EXPECT_EQ(s[800], 0);     // then silence to the window's end
    EXPECT_EQ(s[1000], 5500); // the long sample's tail, from 0.5 s into it
    EXPECT_EQ(s[1299], 5799); // to its end
    EXPECT_EQ(s[1300], 0);    // silence, W - L = 0.2 s
    EXPECT_EQ(s[1500], 5000); // its start on the hit
    EXPECT_EQ(s[1999], 5499); // its head to the window's end

    EXPECT_FALSE(seq.add_hit_window(long_one, 0.5, 0.1));
    EXPECT_FALSE(seq.add_hit_window(short_one, 1.0, 1.0));
    EXPECT_FALSE(seq.add_hit_window(7, 1.0, 0.5));
    EXPECT_EQ(seq.get_entries().size(), 4u);
}

using SampleSequencePlayerTest = MixerFixture;

TEST_F(SampleSequencePlayerTest, PlaysWithoutAGapAcrossPiecesAndRepeats) {
    // Two constant levels, back to back in windows shorter than a device buffer: any gap in the
    // sequence or at its wrap would show as zeros in the mix.
    SampleSequence seq;
    const int a = seq.add_sample(tone(0.0, 0.01, 6000));
    const int b = seq.add_sample(tone(0.0, 0.01, -6000));
    seq.add({a, 0.0, 0.004, 0.0});
    seq.add({b, 0.002, 0.003, 0.0});
    seq.add({a, 0.005, 0.0025, 0.0});
    auto* player = tree.get_root()->create_child<SampleSequencePlayer>();
    player->set_sequence(std::move(seq));
    player->play();
    EXPECT_TRUE(player->is_rendered());
    EXPECT_TRUE(player->is_playing());
    int positive = 0, negative = 0;
    for (int i = 0; i < 6; ++i) {
        const auto mix = tap->step(tree, 0.02);
        ASSERT_FALSE(mix.empty());
        for (int16_t s : mix) {
            ASSERT_NE(s, 0) << "a gap in buffer " << i;
            (s > 0 ? positive : negative)++;
        }
    }
    // 6.5 ms of the 9.5 ms loop is the positive level.
    EXPECT_NEAR(static_cast<double>(positive) / (positive + negative), 6.5 / 9.5, 0.05);
    player->stop();
    EXPECT_FALSE(player->is_playing());
}

} // namespace
