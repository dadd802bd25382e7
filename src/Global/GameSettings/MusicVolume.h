/*
 * Binds the mixer's music bus to the key "MusicVolume"; the behaviour comes from BusVolume.
 */
#pragma once

#include "Global/GameSettings/BusVolume.h"
#include "engine/audio/AudioServer.h"

class MusicVolume : public BusVolume {
    ENG_CLASS(MusicVolume, BusVolume)
public:
    explicit MusicVolume(const SettingsPlatform& p)
        : BusVolume("MusicVolume", eng::AudioServer::MUSIC_BUS, "Music Volume", p) {}
};
