#pragma once

#include "engine/audio/AudioBus.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {

// The mixer's buses by name: "Master", "Music" and "Sound". No device is opened here; the player
// back end reads the gains.
class AudioServer {
public:
    static constexpr const char* MASTER_BUS = "Master";
    static constexpr const char* MUSIC_BUS = "Music";
    static constexpr const char* SOUND_BUS = "Sound";

    AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // The server the game shares; tests make their own.
    static AudioServer& get_default();

    // -1 when there is no bus of that name.
    int get_bus_index(std::string_view name) const;
    int get_bus_count() const { return static_cast<int>(buses_.size()); }
    // nullptr when out of range.
    AudioBus* get_bus(int index);
    const AudioBus* get_bus(int index) const;
    // Adds a bus unless one of that name exists; its index either way.
    int add_bus(std::string_view name);

    // Out-of-range indices are ignored (set) or read as 0 dB (get).
    void set_bus_volume_db(int index, double db);
    double get_bus_volume_db(int index) const;

    // 20·log10(v); 0 and below give -inf.
    static double linear_to_db(double linear);
    // 10^(db/20); -inf gives 0.
    static double db_to_linear(double db);

private:
    std::vector<std::unique_ptr<AudioBus>> buses_;
};

} // namespace eng
