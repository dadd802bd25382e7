#pragma once

#include "engine/audio/AudioPlayer.h"

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioSample;
class AudioVoice;

// A layered player of named songs on the "Music" bus. A song is one or more layers that start together
// and loop in step. One song is current at a time: changing to another crossfades (the old one falls
// while the new one rises, with equal power), fading out lowers the current one to silence, stopping
// silences everything at once. Fades run on the tree clock and hold still while the player is paused.
// Songs given as files decode on a worker thread when they first start (or when preloaded), while the
// song before keeps playing, and are let go once they are silent again, so only the songs being heard
// are held in memory.
class SongPlayer : public AudioPlayer {
    ENG_CLASS(SongPlayer, AudioPlayer)
public:
    static constexpr double CROSSFADE_SECONDS = 2.0;
    static constexpr double FADE_OUT_SECONDS = 2.0;

    explicit SongPlayer(std::string name = "SongPlayer");
    ~SongPlayer() override;

    // A song already known by that name is replaced.
    void add_song(std::string name, std::vector<std::shared_ptr<const AudioSample>> layers);
    void add_song_files(std::string name, std::vector<std::string> files);
    bool has_song(std::string_view name) const { return find_song(name) != nullptr; }
    // Starts decoding a file song ahead of its first change_song_to.
    void preload(std::string_view name);
    // A layer's own gain within its song (0 dB at first); -inf or SILENT_DB and below mute it.
    void set_layer_volume_db(std::string_view song, int layer, double db);

    // The current song changes nothing; an unknown name writes a console line and gives false.
    bool change_song_to(std::string_view name, double crossfade = CROSSFADE_SECONDS);
    void fade_out(double seconds = FADE_OUT_SECONDS);
    void stop() override;
    // Empty when there is none (also while the last one fades out).
    const std::string& get_current_song() const { return current_; }
    // Songs being heard: the current one and the ones still fading out.
    std::vector<std::string> get_audible_songs() const;

protected:
    void on_internal_process(double delta) override;
    void sync_voices() override;

private:
    struct Song;
    struct Playing;

    Song* find_song(std::string_view name) const;
    bool ready(Song& song);
    void start(Playing& playing);
    void set_rate(Playing& playing, double target, double seconds);

    std::vector<std::unique_ptr<Song>> songs_;
    // The current song, if any, is the last.
    std::vector<std::unique_ptr<Playing>> playing_;
    std::string current_;
};

} // namespace eng
