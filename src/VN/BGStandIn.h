#pragma once

#include "StoryMachine/StoryListener.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>

// Holds the place of the background picture until it exists: it keeps the picture names of the story
// lines and plays each queued transition as a timed one, so the textbox and the screen can follow its
// start and end. A transition lasts TRANSITION_SECONDS, "default" none.
class BGStandIn : public eng::Control, public StoryListener<BGStandIn> {
    ENG_CLASS(BGStandIn, eng::Control)
public:
    static constexpr double TRANSITION_SECONDS = 1.0;

    BGStandIn();
    static void bind_methods(eng::MethodTable& t);

    void set_cg(std::string_view cg) override;
    void queue_transition(std::string_view from, std::string_view to, std::string_view transition) override;
    void excute_story_node(const FFNode& node, bool obverse) override;

    bool is_transitioning() const { return !playing_.empty(); }
    void speed_up_transition();
    // The name of the running transition, "" when none runs.
    const std::string& get_playing() const { return playing_; }
    double get_position() const { return position_; }
    const std::string& get_shown() const { return shown_; }

    eng::Signal<const std::string&> transition_started;
    eng::Signal<const std::string&> transition_finished;

protected:
    void on_process(double delta) override;
    // A night sky over the harbour in the palette's blues, dimmed through black while a transition plays.
    void on_draw(eng::Canvas& canvas) override;

private:
    void play(const std::string& name);
    void finish();

    std::string shown_;
    std::string queued_;
    std::string queued_to_;
    bool has_queued_ = false;
    std::string playing_;
    double position_ = 0.0;
};
