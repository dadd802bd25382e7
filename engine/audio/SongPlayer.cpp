/*
 * Crossfades layered songs by moving a level per song and turning it into voice gains. songs_
 * holds what is known, playing_ what is sounding, fading or waiting for its decode. change_song_to
 * only queues a song and sets rates; on_internal_process polls the decode, starts the voices,
 * moves the levels and drops songs that have fallen silent. sync_voices then applies the levels.
 */
#include "engine/audio/SongPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Console.h"

#include <SDL_thread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

using Layers = std::vector<std::shared_ptr<const AudioSample>>;

struct Decoded {
    Layers layers;
    std::vector<std::string> errors;
};

// Runs on the worker with its own copy of the file list. Errors are returned rather than printed,
// and ready prints them on the player's side.
Decoded decode_files(const std::vector<std::string>& files) {
    Decoded out;
    for (const std::string& file : files) {
        std::string message;
        if (auto sample = AudioSample::load(file, message))
            out.layers.push_back(std::move(sample));
        else
            out.errors.push_back(std::move(message));
    }
    // SDL keeps its error text per thread and frees it only for threads of its own.
    SDL_TLSCleanup();
    return out;
}

} // namespace

struct SongPlayer::Song {
    std::string name;
    std::vector<std::string> files;
    Layers layers;
    std::vector<double> layer_db;
    std::future<Decoded> decoding;
};

struct SongPlayer::Playing {
    // Borrowed from songs_, so the song must outlive this entry.
    Song* song = nullptr;
    std::vector<std::unique_ptr<AudioVoice>> voices;
    // 0 silent .. 1 full; the gain follows it with equal power.
    double level = 0.0;
    // Level per second: positive rising, negative falling.
    double rate = 0.0;
    // The crossfade that brought it in: the songs before fall over this time once it starts.
    double crossfade = 0.0;
    bool started = false;
};

SongPlayer::SongPlayer(std::string name) : AudioPlayer(std::move(name)) {
    set_bus(AudioServer::MUSIC_BUS);
    set_process_internal(true);
}

SongPlayer::~SongPlayer() {
    playing_.clear();
    // Waits for the workers, so no decode outlives the player.
    for (auto& song : songs_)
        if (song->decoding.valid())
            song->decoding.wait();
}

void SongPlayer::add_song(std::string name, std::vector<std::shared_ptr<const AudioSample>> layers) {
    // Entries in playing_ point to the song about to be erased, so all playback stops first.
    if (find_song(name))
        stop();
    std::erase_if(songs_, [&](const auto& s) { return s->name == name; });
    auto song = std::make_unique<Song>();
    song->name = std::move(name);
    song->layer_db.assign(layers.size(), 0.0);
    song->layers = std::move(layers);
    songs_.push_back(std::move(song));
}

void SongPlayer::add_song_files(std::string name, std::vector<std::string> files) {
    add_song(std::move(name), {});
    // Sized from the files, so layer volumes can be set before anything is decoded.
    songs_.back()->layer_db.assign(files.size(), 0.0);
    songs_.back()->files = std::move(files);
}

SongPlayer::Song* SongPlayer::find_song(std::string_view name) const {
    for (const auto& s : songs_)
        if (s->name == name)
            return s.get();
    return nullptr;
}

void SongPlayer::preload(std::string_view name) {
    Song* song = find_song(name);
    // A valid future is a decode still running or not yet collected, so a second call does not
    // start another.
    if (song && song->layers.empty() && !song->files.empty() && !song->decoding.valid() &&
        AudioMixer::get_singleton())
        song->decoding = std::async(std::launch::async, decode_files, song->files);
}

void SongPlayer::set_layer_volume_db(std::string_view name, int layer, double db) {
    Song* song = find_song(name);
    if (song && layer >= 0 && layer < static_cast<int>(song->layer_db.size()))
        song->layer_db[static_cast<size_t>(layer)] = db;
}

bool SongPlayer::change_song_to(std::string_view name, double crossfade) {
    if (name == current_)
        return true;
    Song* song = find_song(name);
    if (!song) {
        Console::printf_error("[Audio] no song {}", name);
        return false;
    }
    current_ = name;
    preload(name);
    std::unique_ptr<Playing> next;
    for (auto it = playing_.begin(); it != playing_.end(); ++it)
        if ((*it)->song == song) {
            // A song still fading out is taken up again with its voices and level, so it rises
            // from where it is instead of restarting. Moving it to the back keeps the current song
            // last.
            next = std::move(*it);
            playing_.erase(it);
            break;
        }
    if (!next) {
        next = std::make_unique<Playing>();
        next->song = song;
    }
    next->crossfade = crossfade;
    set_rate(*next, 1.0, crossfade);
    // A song still decoding is not heard yet: the others keep playing until it starts.
    for (auto& p : playing_)
        if (!p->started || next->started)
            set_rate(*p, 0.0, crossfade);
    playing_.push_back(std::move(next));
    return true;
}

void SongPlayer::fade_out(double seconds) {
    // With the name cleared, change_song_to can bring the same song back during its fade instead
    // of returning early.
    current_.clear();
    for (auto& p : playing_)
        set_rate(*p, 0.0, seconds);
}

void SongPlayer::stop() {
    current_.clear();
    playing_.clear();
}

std::vector<std::string> SongPlayer::get_audible_songs() const {
    std::vector<std::string> out;
    for (const auto& p : playing_)
        out.push_back(p->song->name);
    return out;
}

void SongPlayer::set_rate(Playing& playing, double target, double seconds) {
    if (seconds <= 0.0) {
        playing.level = target;
        // The negative rate marks a silenced song for removal; at rate 0 it would be kept.
        playing.rate = target > 0.5 ? 0.0 : -1.0;
        return;
    }
    // The time is for the full range: over 2 s the rate is 0.5, so a song at level 0.6 is silent
    // after 1.2 s.
    playing.rate = (target > 0.5 ? 1.0 : -1.0) / seconds;
}

bool SongPlayer::ready(Song& song) {
    if (!song.decoding.valid())
        return !song.layers.empty() || song.files.empty() || !AudioMixer::get_singleton();
    // A zero wait only polls, so the frame never blocks on the decoder.
    if (song.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // get leaves the future invalid, which lets preload decode the song again later.
    Decoded decoded = song.decoding.get();
    for (const std::string& e : decoded.errors)
        Console::printf_error("[Audio] song {}: {}", song.name, e);
    song.layers = std::move(decoded.layers);
    return true;
}

void SongPlayer::start(Playing& playing) {
    playing.started = true;
    // Only the current song may push the others down. Those already falling keep their own rate.
    if (&playing == playing_.back().get() && !current_.empty())
        for (auto& other : playing_)
            if (other.get() != &playing && other->rate >= 0.0)
                set_rate(*other, 0.0, playing.crossfade);
    // Held across the whole loop, so that the layers start in step.
    AudioMixer::Lock lock(AudioMixer::get_singleton());
    for (const auto& layer : playing.song->layers) {
        auto voice = std::make_unique<AudioVoice>();
        // Set before play, which hands the pause state to the channel as it starts.
        voice->set_paused(is_inside_tree() && !can_process());
        voice->play(layer, get_bus(), true, 0.0f);
        playing.voices.push_back(std::move(voice));
    }
}

void SongPlayer::on_internal_process(double delta) {
    // Starts first, so the songs a start sends falling fall in the same frame.
    for (auto& p : playing_)
        if (!p->started && ready(*p->song))
            start(*p);
    for (auto& p : playing_)
        if (p->started)
            p->level = std::clamp(p->level + p->rate * delta, 0.0, 1.0);
    std::erase_if(playing_, [](const auto& p) {
        // A song waiting for its decode is also at level 0, but its rate is not negative, so it
        // stays.
        if (p->level > 0.0 || p->rate >= 0.0)
            return false;
        p->voices.clear();
        // A song from files is decoded again when it comes back, so silent songs hold no memory.
        if (!p->song->files.empty())
            p->song->layers.clear();
        return true;
    });
}

void SongPlayer::sync_voices() {
    for (auto& p : playing_) {
        // Halfway through a crossfade both songs get sin(π/4), about 0.707, and the squares add up
        // to 1, which keeps the power even.
        const double level = std::sin(p->level * std::numbers::pi / 2.0);
        for (size_t i = 0; i < p->voices.size(); ++i) {
            const double db = i < p->song->layer_db.size() ? p->song->layer_db[i] : 0.0;
            const double layer = db <= AudioBus::SILENT_DB ? 0.0 : AudioServer::db_to_linear(db);
            sync_voice(*p->voices[i], level * layer);
        }
    }
}

} // namespace eng
