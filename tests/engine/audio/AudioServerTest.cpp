/*
 * Checks bus lookup by name, the handling of unknown buses, and the conversion between decibels
 * and linear gain, without a mixer.
 */
#include "engine/audio/AudioServer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

TEST(AudioServer, NamedBusesAndDecibels) {
    AudioServer audio;
    EXPECT_GE(audio.get_bus_index("Music"), 0);
    EXPECT_GE(audio.get_bus_index("Sound"), 0);
    EXPECT_EQ(audio.get_bus_index("Voice"), -1);
    EXPECT_EQ(audio.add_bus("Music"), audio.get_bus_index("Music"));
    // An index of -1 is ignored on writing and reads as 0 dB.
    audio.set_bus_volume_db(-1, 3.0);
    EXPECT_EQ(audio.get_bus_volume_db(-1), 0.0);

    EXPECT_NEAR(AudioServer::linear_to_db(0.5), -6.0206, 1e-4);
    EXPECT_TRUE(std::isinf(AudioServer::linear_to_db(0.0)));
    EXPECT_TRUE(std::isinf(AudioServer::linear_to_db(-1.0)));
    EXPECT_EQ(AudioServer::db_to_linear(-INFINITY), 0.0);
    EXPECT_NEAR(AudioServer::db_to_linear(AudioServer::linear_to_db(0.37)), 0.37, 1e-12);
    const int music = audio.get_bus_index("Music");
    // At -90 dB the formula would give about 0.00003, but a silent bus has a gain of exactly 0.
    audio.set_bus_volume_db(music, -90.0);
    EXPECT_TRUE(audio.get_bus(music)->is_silent());
    EXPECT_EQ(audio.get_bus(music)->get_linear_gain(), 0.0);
}
