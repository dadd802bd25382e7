#pragma once

#include "engine/core/Node.h"

#include <string>
#include <string_view>

namespace eng {

class AudioVoice;

// A node that plays on a bus. Its voices pause whenever the node may not process (the tree's pause and
// the process modes: ALWAYS keeps it playing while the game is paused), and every frame their gains
// follow the player's volume and the bus's and "Master"'s gains.
class AudioPlayer : public Node {
    ENG_CLASS(AudioPlayer, Node)
public:
    explicit AudioPlayer(std::string name = "AudioPlayer");
    ~AudioPlayer() override;

    // "volume_db" and "bus" as properties, so tweens and animations can fade a player.
    static void bind_methods(MethodTable& t);

    void set_bus(std::string bus) { bus_ = std::move(bus); }
    const std::string& get_bus() const { return bus_; }
    // At or below AudioBus::SILENT_DB the player is silent.
    void set_volume_db(double db) { volume_db_ = db; }
    double get_volume_db() const { return volume_db_; }
    // Silences everything the player plays; leaving the tree does it too.
    virtual void stop() = 0;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;
    // Once a frame, at its end (paused frames too): set each voice's gain and pause.
    virtual void sync_voices() = 0;
    // The player's volume times the bus chain, as a linear factor.
    double get_output_gain() const;
    // Applies the pause state and the gain (output gain times extra) to a voice.
    void sync_voice(AudioVoice& voice, double extra_gain) const;

private:
    std::string bus_ = "Sound";
    double volume_db_ = 0.0;
    Connection frame_end_;
};

} // namespace eng
