#pragma once

#include "StoryMachine/StoryListener.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <memory>
#include <string>
#include <string_view>

#include "VN/CGLoader.h"

class BackgroundLoader;
class CGRectFrom;
class CGRectTo;
class TransitionPlayer;
class VideoPreloader;
namespace eng {
class Resource;
}

// The VN screen's full-screen picture: keeps the holder "To" on the line's picture, queues the
// transition of a picture line and plays it with the next dialog line or "pause", so that the new
// picture and its first line appear together. Holds the transition player and the picture pool.
class BG : public eng::Control, public StoryListener<BG> {
    ENG_CLASS(BG, eng::Control)
public:
    static constexpr const char* BLACK = "black";

    // Without a loader the pool loads nothing ahead: each picture loads when it is shown.
    explicit BG(const CGLoader& cgs = CGLoader::global(), BackgroundLoader* loader = nullptr);

    void set_cg(std::string_view name) override;
    void queue_transition(std::string_view from, std::string_view to, std::string_view transition) override;
    void excute_story_node(const FFNode& node, bool obverse) override;

    void play_transition();
    bool is_transitioning() const;
    void speed_up_transition();
    // The pool lets its pictures go and "To" forgets its own (the VN screen was left).
    void leave_screen();
    // Calls leave_screen when the screen named "VN" is exited.
    void follow_screens(eng::Signal<std::string>& screen_exited);

    bool has_queued_transition() const { return queued_to_ != nullptr; }
    const std::string& get_queued_transition() const { return queued_transition_; }
    // The names of the pictures the holders show ("" for none).
    const std::string& get_from_name() const;
    const std::string& get_to_name() const;

    CGRectFrom& get_from() const { return *from_; }
    CGRectTo& get_to() const { return *to_; }
    TransitionPlayer& get_transition_player() const { return *player_; }
    VideoPreloader& get_video_preloader() const { return *pool_; }

protected:
    void on_enter_tree() override;

private:
    // The named picture, or "black" for an empty name.
    std::shared_ptr<eng::Resource> resolve(std::string_view name, std::string& shown_name);

    CGRectFrom* from_;
    CGRectTo* to_;
    TransitionPlayer* player_;
    VideoPreloader* pool_;
    std::shared_ptr<eng::Resource> queued_from_;
    std::shared_ptr<eng::Resource> queued_to_;
    std::string queued_from_name_;
    std::string queued_to_name_;
    std::string queued_transition_;
    std::shared_ptr<eng::Resource> black_;
    eng::Connection screen_exited_;
};
