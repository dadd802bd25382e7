/*
 * Binds the mixer's sound bus to the key "SoundVolume"; the behaviour comes from BusVolume.
 */
#pragma once

#include "Global/GameSettings/BusVolume.h"
#include "engine/audio/AudioServer.h"

class SoundVolume : public BusVolume {
    ENG_CLASS(SoundVolume, BusVolume)
public:
    explicit SoundVolume(const SettingsPlatform& p)
        : BusVolume("SoundVolume", eng::AudioServer::SOUND_BUS, "Sound Volume", p) {}
};
