#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>

namespace eng {
class SoundPlayer;
class Tween;
} // namespace eng

// The VN screen's plain two-channel player for the story commands "play", "stop" and "stop_all": one
// music player and one sound player, each playing audio/<file>.ogg under the resource root.
class VNSound : public eng::Node {
    ENG_CLASS(VNSound, eng::Node)
public:
    static constexpr double MUSIC_FADE_SECONDS = 1.0;
    static constexpr double MUSIC_STOP_SECONDS = 3.0;

    explicit VNSound(std::string resource_root = ".", std::string name = "Sound");
    static void bind_methods(eng::MethodTable& t);

    void play(const std::string& channel, const std::string& file);
    void stop(const std::string& channel);
    void stop_all();

    eng::SoundPlayer& get_music() const { return *music_; }
    eng::SoundPlayer& get_sound() const { return *sound_; }
    // The file each channel was last given ("" after a stop).
    const std::string& get_music_file() const { return music_file_; }
    const std::string& get_sound_file() const { return sound_file_; }

protected:
    void on_enter_tree() override;

private:
    bool load(eng::SoundPlayer& player, const std::string& file);
    void end_music_fade();

    std::string resource_root_;
    eng::SoundPlayer* music_;
    eng::SoundPlayer* sound_;
    std::shared_ptr<eng::Tween> fade_;
    std::string music_file_;
    std::string sound_file_;
};
