/*
 * Plays the story's audio on two channels, picked by the strings "music" and "sound". A play
 * request goes through load, which finds the file and hands its sample to the channel's player;
 * the remembered file name changes once that succeeds. Stopping sound takes effect at once, while
 * stopping music leaves a tween running in fade_. Each later music request and stop_all end that
 * tween first, since its callback would otherwise stop the new track and clear its name.
 */
#include "VN/VNSound.h"

#include "StoryMachine/Story.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Console.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/Tween.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"

#include <fmt/format.h>

using eng::Console;

VNSound::VNSound(std::string resource_root, std::string name)
    : eng::Node(std::move(name)), resource_root_(std::move(resource_root)) {
    music_ = create_child<eng::SoundPlayer>("Music");
    music_->set_bus("Music");
    sound_ = create_child<eng::SoundPlayer>("Sound");
}

void VNSound::bind_methods(eng::MethodTable& t) {
    t.bind<&VNSound::play>("play");
    t.bind<&VNSound::stop>("stop");
    t.bind<&VNSound::stop_all>("stop_all");
}

void VNSound::on_enter_tree() {
    add_to_group(Story::LISTENER_GROUP);
}

// True means the file was accepted, not that a sample is there: without a mixer nothing is
// decoded, so play tests get_sample() before starting. On failure the player keeps the sample it
// had.
bool VNSound::load(eng::SoundPlayer& player, const std::string& file) {
    const std::string relative = fmt::format("audio/{}.ogg", file);
    std::string path = eng::Files::join(resource_root_, relative);
    // A source folder's made sounds lie in the loader's fallback root.
    if (const std::string media = eng::ResourceLoader::global().get_fallback_root();
        !eng::Files::exists(path) && !media.empty() && eng::Files::exists(eng::Files::join(media, relative)))
        path = eng::Files::join(media, relative);
    if (!eng::Files::exists(path)) {
        Console::printf_error("[Sound] {} not found.", path);
        return false;
    }
    // Silent without a device: the channel still remembers its file.
    if (!eng::AudioMixer::get_singleton())
        return true;
    std::string message;
    auto sample = eng::AudioSample::load(path, message);
    if (!sample) {
        Console::printf_error("[Sound] {}", message);
        return false;
    }
    player.set_sample(std::move(sample));
    return true;
}

void VNSound::play(const std::string& channel, const std::string& file) {
    if (channel == "music") {
        end_music_fade();
        // A finished fade leaves the player at SILENT_DB, so without this reset the next track
        // would be inaudible.
        music_->set_volume_db(0.0);
        if (load(*music_, file)) {
            music_file_ = file;
            if (music_->get_sample())
                music_->play();
        }
    } else if (channel == "sound") {
        if (load(*sound_, file)) {
            sound_file_ = file;
            if (sound_->get_sample())
                sound_->play();
        }
    } else {
        Console::printf("unknown channel {}", channel);
    }
}

void VNSound::stop(const std::string& channel) {
    if (channel == "music") {
        end_music_fade();
        fade_ = create_tween();
        fade_->tween_property(music_, "volume_db", eng::AudioBus::SILENT_DB, MUSIC_FADE_SECONDS)
            .from(0.0)
            .set_trans(eng::Tween::Trans::SINE)
            .set_ease(eng::Tween::Ease::IN);
        // The pause makes up the rest of the stop time: 3.0 - 1.0 = 2.0 seconds of silence after
        // the fade. Until the callback runs, get_music_file() still names the old track.
        fade_->tween_interval(MUSIC_STOP_SECONDS - MUSIC_FADE_SECONDS);
        fade_->tween_callback([this] {
            music_->stop();
            music_file_.clear();
        });
    } else if (channel == "sound") {
        sound_->stop();
        sound_file_.clear();
    } else {
        Console::printf("unknown channel {}", channel);
    }
}

void VNSound::stop_all() {
    end_music_fade();
    music_->stop();
    sound_->stop();
    music_file_.clear();
    sound_file_.clear();
}

void VNSound::end_music_fade() {
    // With no fade running this does nothing, so callers need not check first.
    if (fade_)
        fade_->kill();
    fade_.reset();
}
