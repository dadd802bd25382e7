#pragma once

#include "MixTap.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/SceneTree.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// An open mixer on SDL's dummy device, a tree, a tap on the mix and a folder for test sounds.
class MixerFixture : public ::testing::Test {
protected:
    static constexpr int RATE = 48000;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(mixer.open());
        ASSERT_EQ(mixer.get_frequency(), RATE);
        ASSERT_EQ(mixer.get_channels(), 2);
        tap = std::make_unique<MixTap>(mixer);
    }
    void TearDown() override { tap.reset(); }

    // A looping-clean tone: whole cycles in the length.
    std::shared_ptr<eng::AudioSample> tone(double frequency, double seconds, int amplitude) {
        const std::string path = dirs.root() + "/tone" + std::to_string(files_++) + ".wav";
        EXPECT_TRUE(write_tone_wav(path, frequency, seconds, amplitude, RATE));
        std::string message;
        auto sample = eng::AudioSample::load(path, message);
        EXPECT_TRUE(sample) << message;
        return sample;
    }

    TempUserDirs dirs;
    eng::AudioServer server;
    eng::AudioMixer mixer{server};
    eng::SceneTree tree;
    std::unique_ptr<MixTap> tap;

private:
    int files_ = 0;
};
