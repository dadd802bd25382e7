#pragma once

#include "StoryMachine/StoryListener.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class BackgroundLoader;
class FFEvent;
class FFNode;
class Loop;
namespace eng {
class SongPlayer;
class SoundPlayer;
} // namespace eng

// The music and sound service: one song at a time with crossfades, named one-shot sounds and loops.
// Story lines hand it the song and the sounds that should be playing and it changes only what differs,
// so stepping back, loading or switching language mid-scene restores what is heard.
class Audio : public eng::Node, public StoryListener<Audio> {
    ENG_CLASS(Audio, eng::Node)
public:
    static constexpr const char* NAME = "Audio";
    // Songs and sounds (audio/<name>.ogg), loop sets (audio/loops/<name>/) and their settings.
    static constexpr const char* AUDIO_DIR = "audio";
    static constexpr const char* SETTINGS_FILE = "sounds.cfg";
    // How far ahead of the line shown the sounds of the lines are decoded.
    static constexpr int LOOK_AHEAD_NODES = 24;

    Audio();
    static void bind_methods(eng::MethodTable& t);

    // Every file of resource_root/audio: each .ogg is a song and a one-shot sound of its name (looping
    // when sounds.cfg lists it under "looping"), each loops/<name> folder a loop set, with its settings
    // from the section of its name.
    void load_library(const std::string& resource_root);
    void add_sound(const std::string& name, std::string path, bool looping = false);
    Loop* add_loop(const std::string& name, const std::string& folder);

    void set_music(std::string_view name) override;
    void set_sounds(const std::vector<std::string>& names) override;
    void excute_story_node(const FFNode& node, bool obverse) override;

    // Sounds ahead decode on the loader's thread (the loader must read "wav" and "ogg" files as
    // samples); without a loader, or with the mixer closed, a sound decodes when it first plays.
    void set_loader(BackgroundLoader* loader);
    // Queues the sounds the lines from `from` on carry, LOOK_AHEAD_NODES nodes at most.
    void decode_ahead(const FFNode* from);
    bool is_decoding(const std::string& name) const;
    // The one-shot sounds ready to play without decoding, by name.
    std::vector<std::string> get_decoded_sounds() const;

    void stop_music();
    void play_sound(const std::string& name);
    void stop_sound(const std::string& name = "");
    void change_song_to(const std::string& name);
    // The current song fades out (a story event starts).
    void fade_out_music();
    // Every sound and loop stops; current_sounds keeps its names.
    void stop_all_sounds();
    // A screen was left: every sound and loop stops but those listed, which go on (and start when they
    // do not play yet), and current_sounds becomes that list, so the next line carrying a sound starts it.
    void leave_screen(const std::vector<std::string>& kept);

    // A starting story event fades the song out; leaving a screen stops the sounds but those that kept()
    // names (what the line of the screen now shown carries), entering the main menu or the map brings in
    // its song.
    void follow_story(eng::Signal<const FFEvent*>& event_starting);
    void follow_screens(eng::Signal<std::string>& screen_entered, eng::Signal<std::string>& screen_exited,
                        std::function<std::vector<std::string>()> kept = {});

    // With it on, music and sounds go on while the game is paused (the window lost the focus).
    void set_allow_background_music(bool allow);
    bool get_allow_background_music() const { return allow_background_music_; }

    // "" when none.
    const std::string& get_current_song() const;
    const std::vector<std::string>& get_current_sounds() const { return current_sounds; }
    // The one-shots and loops that are sounding now, by name.
    std::vector<std::string> get_playing_sounds() const;
    eng::SongPlayer& get_song_player() const { return *songs_; }
    eng::SoundPlayer* get_sound_player(const std::string& name);
    Loop* get_loop(const std::string& name) const;

    std::vector<std::string> current_sounds;

protected:
    void on_enter_tree() override;

private:
    struct Sound {
        std::string path;
        bool looping = false;
        eng::SoundPlayer* player = nullptr;
        // What the loader is asked for: the path made absolute, as the loader reads no other root.
        std::string load_path;
        bool decoding = false;
        // Asked to play while the loader was decoding it: it starts when it arrives.
        bool play_when_decoded = false;
        // The loader could not decode it: it decodes when it plays.
        bool loader_failed = false;
    };

    eng::SoundPlayer& player_of(const std::string& name, Sound& sound);
    void on_resource_loaded(const std::string& path);
    // Asks the loader for a sound not decoded yet; true while the loader has it (decoding or asked now).
    bool queue_decode(Sound& sound);

    eng::SongPlayer* songs_;
    eng::Node* sound_players_;
    eng::Node* loop_players_;
    std::map<std::string, Sound, std::less<>> sounds_;
    BackgroundLoader* loader_ = nullptr;
    eng::Connection loaded_;
    std::vector<std::string> reported_missing_;
    bool allow_background_music_ = false;
};
