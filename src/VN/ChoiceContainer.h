#pragma once

#include "StoryMachine/StoryListener.h"
#include "engine/ui/PanelContainer.h"

#include <memory>
#include <string>

namespace eng {
class Tween;
}

// The framed panel around the menu's list. "open" shows it and brings its frame in; "close" takes the
// frame away and hides it; "RESET" is the hidden state at start. It closes on the first node after a
// menu that is not a menu.
class ChoiceContainer : public eng::PanelContainer, public StoryListener<ChoiceContainer> {
    ENG_CLASS(ChoiceContainer, eng::PanelContainer)
public:
    static constexpr double OPEN_SECONDS = 0.3;
    static constexpr double CLOSE_SECONDS = 0.3;

    ChoiceContainer();

    void choice(const std::vector<std::string>& messages) override;
    void excute_story_node(const FFNode& node, bool obverse) override;

    // "RESET", "open" or "close".
    void play(const std::string& animation);
    const std::string& get_current_animation() const { return current_; }
    bool is_playing() const;
    // The frame's opacity: 1 open, 0 closed.
    double get_frame_alpha() const { return frame_alpha_; }

protected:
    void on_enter_tree() override;
    void on_draw(eng::Canvas& canvas) override;

private:
    void set_frame_alpha(double alpha);

    std::shared_ptr<eng::Tween> tween_;
    std::string current_;
    double frame_alpha_ = 0.0;
};
