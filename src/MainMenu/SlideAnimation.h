#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Tween;
}

// The menu's two animation sets, "show" and "hide" (NavigationAP for the navigation, MenuAP for the
// sub-page it points at): a progress from 0 (gone) to 1 (shown) eased out over SECONDS, handed to apply.
// A new play starts from where the last one stopped, so a page closed while it slides in slides back.
class SlideAnimation : public eng::Node {
    ENG_CLASS(SlideAnimation, eng::Node)
public:
    static constexpr double SECONDS = 0.4;
    // How far a page or the navigation travels as it slides, in design pixels.
    static constexpr double TRAVEL = 160;

    using Apply = std::function<void(double progress)>;
    SlideAnimation(std::string name, Apply apply);

    // "show" or "hide"; anything else does nothing.
    void play(const std::string& animation);
    // Jumps to the end of an animation.
    void set_shown(bool shown);
    void set_apply(Apply apply) { apply_ = std::move(apply); }
    double get_progress() const { return progress_; }
    bool is_playing() const;
    const std::string& get_current() const { return current_; }

    eng::Signal<std::string> animation_finished;

private:
    void set_progress(double progress);

    Apply apply_;
    double progress_ = 0;
    std::string current_;
    std::shared_ptr<eng::Tween> tween_;
};
