/*
 * Ties a player's voices to the scene tree and its bus: entering the tree connects sync_voices()
 * to the end of each frame, sync_voice() sets one voice's pause and gain, and leaving disconnects
 * and stops.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/SceneTree.h"

namespace eng {

AudioPlayer::AudioPlayer(std::string name) : Node(std::move(name)) {}

AudioPlayer::~AudioPlayer() {
    // The connected lambda captures this, so it must not outlive the player.
    frame_end_.disconnect();
}

void AudioPlayer::bind_methods(MethodTable& t) {
    t.bind_property("volume_db", &AudioPlayer::get_volume_db, &AudioPlayer::set_volume_db);
    t.bind_property("bus", &AudioPlayer::get_bus, &AudioPlayer::set_bus);
    t.bind<&AudioPlayer::stop>("stop");
}

void AudioPlayer::on_enter_tree() {
    frame_end_ = get_tree()->process_frame_end.connect([this] { sync_voices(); });
}

void AudioPlayer::on_exit_tree() {
    frame_end_.disconnect();
    stop();
}

double AudioPlayer::get_output_gain() const {
    const AudioMixer* mixer = AudioMixer::get_singleton();
    // Without an open mixer the bus chain counts as 1.0.
    const double bus = mixer ? mixer->get_bus_gain(bus_) : 1.0;
    return volume_db_ <= AudioBus::SILENT_DB ? 0.0 : bus * AudioServer::db_to_linear(volume_db_);
}

void AudioPlayer::sync_voice(AudioVoice& voice, double extra_gain) const {
    // Outside the tree the voice is never paused here.
    voice.set_paused(is_inside_tree() && !can_process());
    voice.set_gain(static_cast<float>(get_output_gain() * extra_gain));
}

} // namespace eng
