/*
 * Turns names into music and sound: songs go to one SongPlayer on the "Music" bus, one-shot sounds
 * to a SoundPlayer made on first need, and other names to Loop nodes. Names must be registered
 * first, through load_library() or the add functions. What is known of a one-shot is shared
 * through its entry in sounds_: queue_decode() hands it to the background loader,
 * on_resource_loaded() takes the sample back and starts it if it was asked for meanwhile, and
 * get_sound_player() decodes on the spot otherwise. Story lines arrive through set_music(),
 * set_sounds() and excute_story_node(), which decodes ahead. Screen and event signals stop, keep
 * or fade what is heard.
 */
#include "Global/AudioManager/Audio.h"

#include "Global/AudioManager/Loop.h"
#include "Global/background_loading/background_loader.h"
#include "StoryMachine/FFLine.h"
#include "StoryMachine/Story.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/SongPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <utility>

using eng::Console;
using eng::Files;
using eng::Variant;

// The three node pointers have no initialiser in the class and are used without a null check, so
// all of them must be set here.
Audio::Audio() : eng::Node(NAME) {
    songs_ = create_child<eng::SongPlayer>("Songs");
    songs_->set_bus("Music");
    sound_players_ = create_child<eng::Node>("Sounds");
    loop_players_ = create_child<eng::Node>("Loops");
}

void Audio::on_enter_tree() {
    add_to_group(Story::LISTENER_GROUP);
}

void Audio::bind_methods(eng::MethodTable& t) {
    t.bind<&Audio::stop_music>("stop_music");
    t.bind<&Audio::play_sound>("play_sound");
    t.bind<&Audio::stop_sound>("stop_sound");
    t.bind<&Audio::change_song_to>("change_song_to");
}

void Audio::load_library(const std::string& resource_root) {
    const std::string dir = Files::join(resource_root, AUDIO_DIR);
    eng::IniFile settings;
    const std::string settings_path = Files::join(dir, SETTINGS_FILE);
    // A missing settings file is accepted silently. One that fails to load is told, and the
    // library still loads, since each value read below brings its own default.
    if (Files::exists(settings_path) && settings.load(settings_path) != eng::OK)
        Console::printf_error("[Audio] {}", settings.get_error_message());
    std::vector<std::string> files, dirs;
    if (Files::list_dir(dir, files, dirs) != eng::OK) {
        Console::printf_error("[Audio] no audio folder {}", dir);
        return;
    }
    for (const std::string& file : files) {
        if (Files::extension(file) != "ogg")
            continue;
        const std::string name = Files::base_name(file);
        const std::string path = Files::join(dir, file);
        // One file is registered twice: rain.ogg becomes the song "rain" for change_song_to() and
        // the sound "rain" for play_sound().
        songs_->add_song_files(name, {path});
        add_sound(name, path, settings.get_value("looping", name, false).truthy());
    }
    const std::string loops_dir = Files::join(dir, "loops");
    std::vector<std::string> loop_files, loop_dirs;
    // Having no loops folder is normal, so this returns quietly, unlike the missing audio folder
    // above.
    if (Files::list_dir(loops_dir, loop_files, loop_dirs) != eng::OK)
        return;
    for (const std::string& name : loop_dirs) {
        Loop* loop = add_loop(name, Files::join(loops_dir, name));
        // A value of the wrong kind or out of range is told and keeps its default.
        auto whole = [&](const char* key, int& out, int64_t low, int64_t high) {
            // The field's present value is the default, so an absent key runs through the same
            // check and changes nothing. The range is tested on the 64-bit value before the cast
            // to int: total_hit = 0 is refused and told, 1000 is taken, 1001 is refused.
            const Variant v = settings.get_value(name, key, out);
            if (v.is_int() && v.as_int() >= low && v.as_int() <= high)
                out = static_cast<int>(v.as_int());
            else
                Console::printf_error("[Audio] {}: [{}] {} must be a whole number from {} to {}",
                                      settings_path, name, key, low, high);
        };
        const Variant format = settings.get_value(name, "format", loop->format);
        if (format.is_string() && (format.str() == "wav" || format.str() == "ogg"))
            loop->format = format.str();
        else
            Console::printf_error("[Audio] {}: [{}] format must be \"wav\" or \"ogg\"", settings_path, name);
        whole("total_frame", loop->total_frame, 1, 1000000);
        whole("total_hit", loop->total_hit, 1, 1000);
        whole("hit_frame", loop->hit_frame, 0, 1000000);
        const Variant rate = settings.get_value(name, "frame_rate", loop->frame_rate);
        if (rate.is_number() && rate.as_real() > 0.0 && rate.as_real() <= 1000.0)
            loop->frame_rate = rate.as_real();
        else
            Console::printf_error("[Audio] {}: [{}] frame_rate must be a number above 0 and at most 1000",
                                  settings_path, name);
    }
}

void Audio::add_sound(const std::string& name, std::string path, bool looping) {
    Sound& sound = sounds_[name];
    // Must come before the move below, which empties path. on_resource_loaded() compares this
    // string exactly with what the loader reports, so it is put in one normal form: with /game as
    // the working folder, "res/./audio/rain.ogg" becomes "/game/res/audio/rain.ogg".
    sound.load_path = std::filesystem::absolute(path).lexically_normal().string();
    sound.path = std::move(path);
    sound.looping = looping;
}

// Adding a name again reuses its node and gives it the new folder, so no second loop of that name
// is made.
Loop* Audio::add_loop(const std::string& name, const std::string& folder) {
    Loop* loop = get_loop(name);
    if (!loop)
        loop = loop_players_->create_child<Loop>(name);
    loop->set_soundset(folder);
    return loop;
}

void Audio::set_music(std::string_view name) {
    // An empty name means the line wants no music: the current song fades out, and with none
    // playing nothing happens.
    if (name.empty()) {
        if (!get_current_song().empty())
            songs_->fade_out();
        return;
    }
    songs_->change_song_to(name);
}

// Starts what is new, then stops what is gone, and leaves the rest alone. With current_sounds
// {rain, wind} and names {wind, bell}, bell is added and played, rain is removed and stopped, and
// wind goes on without a restart. A name listed twice starts once, as the first pass has already
// added it.
void Audio::set_sounds(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (std::find(current_sounds.begin(), current_sounds.end(), name) == current_sounds.end()) {
            current_sounds.push_back(name);
            play_sound(name);
        }
    }
    // The index moves on only past a kept name; after an erase the next name has slid into the
    // same place.
    for (size_t i = 0; i < current_sounds.size();) {
        if (std::find(names.begin(), names.end(), current_sounds[i]) != names.end()) {
            ++i;
            continue;
        }
        // A copy, because the erase destroys the element while the name is still needed to print
        // and stop.
        const std::string name = current_sounds[i];
        current_sounds.erase(current_sounds.begin() + static_cast<std::ptrdiff_t>(i));
        Console::print("stop_sound " + name);
        stop_sound(name);
    }
}

void Audio::stop_music() {
    if (get_current_song().empty())
        return;
    Console::print("[Audio] stop music");
    songs_->stop();
}

eng::SoundPlayer& Audio::player_of(const std::string& name, Sound& sound) {
    // The looping setting is passed on only here, when the player is made, so it has to be right
    // before the sound is first used.
    if (!sound.player) {
        sound.player = sound_players_->create_child<eng::SoundPlayer>(name);
        sound.player->set_loop(sound.looping);
    }
    return *sound.player;
}

// Null means only that no one-shot has this name. A returned player can still lack a sample, when
// there is no mixer or decoding failed, so callers check get_sample(). Decoding here blocks the
// caller.
eng::SoundPlayer* Audio::get_sound_player(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end())
        return nullptr;
    Sound& sound = it->second;
    eng::SoundPlayer& player = player_of(name, sound);
    // Decoding needs the device; without one the player stays silent and is asked again next time.
    if (!player.get_sample() && eng::AudioMixer::get_singleton()) {
        std::string message;
        if (auto sample = eng::AudioSample::load(sound.path, message))
            player.set_sample(std::move(sample));
        else
            Console::printf_error("[Audio] {}", message);
    }
    return &player;
}

void Audio::excute_story_node(const FFNode& node, bool) {
    decode_ahead(&node);
}

void Audio::set_loader(BackgroundLoader* loader) {
    // The old loader's answers no longer arrive after this, so the decoding marks are cleared too.
    // A mark left set would make queue_decode() answer true without asking the new loader, and the
    // sound would wait for good.
    loaded_.disconnect();
    for (auto& [name, sound] : sounds_)
        sound.decoding = false;
    loader_ = loader;
    if (loader_)
        loaded_ =
            connect(loader_->resource_loaded, [this](const std::string& path) { on_resource_loaded(path); });
}

void Audio::decode_ahead(const FFNode* from) {
    if (!loader_ || !eng::AudioMixer::get_singleton())
        return;
    int walked = 0;
    // Every node counts towards the limit, not just lines: if 10 of the 24 nodes are of other
    // kinds, 14 lines are looked at.
    for (const FFNode* node = from; node && walked < LOOK_AHEAD_NODES; node = node->next, ++walked) {
        const auto* line = dynamic_cast<const FFLine*>(node);
        if (!line)
            continue;
        for (const std::string& name : line->current_sounds) {
            auto it = sounds_.find(name);
            // Names without a one-shot entry, such as loops, have nothing to queue here.
            if (it == sounds_.end())
                continue;
            queue_decode(it->second);
        }
    }
}

// False has two meanings: the sample is ready, or the loader cannot be used and the caller must
// decode the sound itself. The test for a running decode comes before the queueing, so calling
// this for the same sound on line after line asks the loader once.
bool Audio::queue_decode(Sound& sound) {
    if (sound.player && sound.player->get_sample())
        return false;
    if (sound.decoding)
        return true;
    if (!loader_ || sound.loader_failed || !eng::AudioMixer::get_singleton())
        return false;
    sound.decoding = true;
    loader_->queue_resource(sound.load_path);
    return true;
}

bool Audio::is_decoding(const std::string& name) const {
    auto it = sounds_.find(name);
    return it != sounds_.end() && it->second.decoding;
}

std::vector<std::string> Audio::get_decoded_sounds() const {
    std::vector<std::string> decoded;
    for (const auto& [name, sound] : sounds_)
        if (sound.player && sound.player->get_sample())
            decoded.push_back(name);
    return decoded;
}

void Audio::on_resource_loaded(const std::string& path) {
    for (auto& [name, sound] : sounds_) {
        // The loader's signal can carry paths that are no sound of ours or were not asked for
        // here; those match no entry and are ignored.
        if (!sound.decoding || sound.load_path != path)
            continue;
        // Cleared before the failure branch, because play_sound() goes through queue_decode()
        // again and would only wait once more if the mark were still set. For the same reason
        // loader_failed is set before that call, which then decodes directly.
        sound.decoding = false;
        auto sample = loader_->get_resource_as<eng::AudioSample>(path);
        if (!sample) {
            Console::printf_error("[Audio] {} could not be decoded ahead; it decodes when it plays.", path);
            sound.loader_failed = true;
            if (std::exchange(sound.play_when_decoded, false))
                play_sound(name);
            return;
        }
        eng::SoundPlayer& player = player_of(name, sound);
        // get_sound_player() may have decoded the sound while the loader was working; the sample
        // already in the player is kept.
        if (!player.get_sample())
            player.set_sample(std::move(sample));
        if (sound.play_when_decoded) {
            sound.play_when_decoded = false;
            player.play();
        }
        return;
    }
}

Loop* Audio::get_loop(const std::string& name) const {
    // The cast gives null for a null node as well as for one that is not a Loop, and callers test
    // for that.
    return dynamic_cast<Loop*>(loop_players_->get_node(name));
}

void Audio::play_sound(const std::string& name) {
    // A sound not decoded yet goes to the loader and starts a little late: decoding it here would stall
    // the frame. One the loader could not decode is decoded here (and its fault told).
    if (auto it = sounds_.find(name); it != sounds_.end() && queue_decode(it->second)) {
        it->second.play_when_decoded = true;
        return;
    }
    // One-shots come before loops, so a one-shot hides a loop of the same name. A one-shot without
    // a sample stays silent and ends the search; it is not reported as missing.
    if (eng::SoundPlayer* player = get_sound_player(name)) {
        if (player->get_sample())
            player->play();
        return;
    }
    if (Loop* loop = get_loop(name)) {
        loop->play_loop();
        return;
    }
    // Once per name: a story line carries its sounds again on every line.
    if (std::find(reported_missing_.begin(), reported_missing_.end(), name) == reported_missing_.end()) {
        reported_missing_.push_back(name);
        Console::printf_error("[Audio] sound {} not found.", name);
    }
}

void Audio::stop_sound(const std::string& name) {
    if (name.empty()) {
        stop_all_sounds();
        return;
    }
    if (auto it = sounds_.find(name); it != sounds_.end()) {
        // Withdraws a pending start, or the sound would begin when its decode arrives, after it
        // was stopped. The decode itself goes on and its sample is kept for the next play.
        it->second.play_when_decoded = false;
        if (it->second.player)
            it->second.player->stop();
        return;
    }
    Console::print("stop_loop " + name);
    if (Loop* loop = get_loop(name))
        loop->stop_loop();
}

void Audio::stop_all_sounds() {
    // The unchecked cast holds only because add_loop() is what fills this node; put nothing but
    // Loop children under it.
    for (eng::Node* loop : loop_players_->get_children())
        static_cast<Loop*>(loop)->stop_loop();
    for (auto& [name, sound] : sounds_) {
        sound.play_when_decoded = false;
        if (sound.player)
            sound.player->stop();
    }
}

// Goes through every loop and one-shot, not just current_sounds, so sounds started directly by
// play_sound() end as well.
void Audio::leave_screen(const std::vector<std::string>& kept) {
    auto is_kept = [&kept](const std::string& name) {
        return std::find(kept.begin(), kept.end(), name) != kept.end();
    };
    for (eng::Node* loop : loop_players_->get_children())
        if (!is_kept(loop->get_name()))
            static_cast<Loop*>(loop)->stop_loop();
    for (auto& [name, sound] : sounds_) {
        if (is_kept(name))
            continue;
        sound.play_when_decoded = false;
        if (sound.player)
            sound.player->stop();
    }
    // Dropping the stopped names first leaves set_sounds() only the starting to do. With
    // current_sounds {rain, bell} and kept {rain, wind}, bell is dropped here, rain plays on, and
    // wind is added and started below.
    std::erase_if(current_sounds, [&](const std::string& name) { return !is_kept(name); });
    set_sounds(kept);
}

void Audio::change_song_to(const std::string& name) {
    songs_->change_song_to(name);
}

void Audio::fade_out_music() {
    if (!get_current_song().empty())
        songs_->fade_out();
}

void Audio::follow_story(eng::Signal<const FFEvent*>& event_starting) {
    connect(event_starting, [this](const FFEvent*) { fade_out_music(); });
}

void Audio::follow_screens(eng::Signal<std::string>& screen_entered, eng::Signal<std::string>& screen_exited,
                           std::function<std::vector<std::string>()> kept) {
    // kept is called at each exit, not when connecting, so it gives the names that hold at that
    // moment. Without a function the list is empty and everything stops.
    connect(screen_exited, [this, kept = std::move(kept)](const std::string&) {
        leave_screen(kept ? kept() : std::vector<std::string>());
    });
    connect(screen_entered, [this](const std::string& screen) {
        // These two screen names serve as song names too, so the songs must be registered as
        // "MainMenu" and "Map". Entering another screen leaves the song as it is.
        if (screen == "MainMenu" || screen == "Map")
            change_song_to(screen);
    });
}

void Audio::set_allow_background_music(bool allow) {
    // The flag only serves the getter; the process mode set below is what takes effect.
    allow_background_music_ = allow;
    set_process_mode(allow ? ProcessMode::ALWAYS : ProcessMode::INHERIT);
}

const std::string& Audio::get_current_song() const {
    return songs_->get_current_song();
}

// One-shots come first, sorted by name as the map keeps them, then loops in the order of their
// nodes. A sound still waiting for its decode is not listed.
std::vector<std::string> Audio::get_playing_sounds() const {
    std::vector<std::string> playing;
    for (const auto& [name, sound] : sounds_)
        if (sound.player && sound.player->is_playing())
            playing.push_back(name);
    for (eng::Node* loop : loop_players_->get_children())
        if (static_cast<Loop*>(loop)->is_playing())
            playing.push_back(loop->get_name());
    return playing;
}
