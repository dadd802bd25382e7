#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

// A marker inside a HUD element that a tutorial points at: it moves the tutorial's highlights named
// after its parent onto itself when made and whenever the parent's layout changes.
class TutorialAnchor : public eng::Control {
    ENG_CLASS(TutorialAnchor, eng::Control)
public:
    static constexpr const char* NODES_GROUP = "tutorial_nodes";

    TutorialAnchor();

    // Moves the highlights now.
    void place() const;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    void place_at_frame_end();

    eng::Connection parent_resized_;
    eng::Connection frame_end_;
    bool pending_ = false;
};
