#include "Global/GameSettings/BusVolume.h"

#include "engine/audio/AudioServer.h"

#include <cmath>

using eng::AudioServer;

eng::Variant BusVolume::get_value() const {
    AudioServer* audio = platform().audio;
    if (!audio)
        return get_default_value();
    double v = AudioServer::db_to_linear(audio->get_bus_volume_db(audio->get_bus_index(bus_))) * 100.0;
    // dB and back lose the last digits; the slider moves in whole steps anyway.
    return std::round(v * 1e6) / 1e6;
}

void BusVolume::_set_value(const eng::Variant& value) {
    if (AudioServer* audio = platform().audio)
        audio->set_bus_volume_db(audio->get_bus_index(bus_),
                                 AudioServer::linear_to_db(clamp(value.as_real()) / 100.0));
}
