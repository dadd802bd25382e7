/*
 * Keeps the named buses in one list and converts between linear gain and decibels. The volume
 * calls go through get_bus, which does the range check for them. Nothing here removes or reorders
 * a bus, so an index stays valid for the server's lifetime.
 */
#include "engine/audio/AudioServer.h"

#include <cmath>
#include <limits>

namespace eng {

AudioServer::AudioServer() {
    add_bus(MASTER_BUS);
    add_bus(MUSIC_BUS);
    add_bus(SOUND_BUS);
}

AudioServer& AudioServer::get_default() {
    static AudioServer server;
    return server;
}

int AudioServer::get_bus_index(std::string_view name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i]->get_name() == name)
            return static_cast<int>(i);
    return -1;
}

AudioBus* AudioServer::get_bus(int index) {
    return index >= 0 && index < get_bus_count() ? buses_[static_cast<size_t>(index)].get() : nullptr;
}

const AudioBus* AudioServer::get_bus(int index) const {
    return index >= 0 && index < get_bus_count() ? buses_[static_cast<size_t>(index)].get() : nullptr;
}

int AudioServer::add_bus(std::string_view name) {
    if (int i = get_bus_index(name); i >= 0)
        return i;
    // Each bus has its own allocation, so a pointer from get_bus survives the vector growing.
    buses_.push_back(std::make_unique<AudioBus>(std::string(name)));
    return get_bus_count() - 1;
}

void AudioServer::set_bus_volume_db(int index, double db) {
    if (AudioBus* bus = get_bus(index))
        bus->set_volume_db(db);
}

double AudioServer::get_bus_volume_db(int index) const {
    const AudioBus* bus = get_bus(index);
    return bus ? bus->get_volume_db() : 0.0;
}

double AudioServer::linear_to_db(double linear) {
    // The negated test also sends NaN to -inf. A gain of 0.5 passes it and gives about -6.02 dB.
    if (!(linear > 0.0))
        return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(linear);
}

double AudioServer::db_to_linear(double db) {
    if (std::isinf(db) && db < 0)
        return 0.0;
    return std::pow(10.0, db / 20.0);
}

} // namespace eng
