#pragma once

#include "engine/core/Node.h"

#include <string>

namespace eng {
class AnimationPlayer;
}

// A panel kind for hints; the notifier shows none in this version.
class HintPanel : public eng::Node {
    ENG_CLASS(HintPanel, eng::Node)
public:
    HintPanel();
    static void bind_methods(eng::MethodTable& t);

    bool persistent = false;

    void set_text(const std::string& msg) { text_ = msg; }
    const std::string& get_text() const { return text_; }
    void show();
    void hide();
    void reset_timer();

    double get_alpha() const { return alpha_; }
    void set_alpha(double a) { alpha_ = a; }
    eng::AnimationPlayer* get_animations() const { return animations_; }

private:
    std::string text_;
    double alpha_ = 0.0;
    eng::AnimationPlayer* animations_ = nullptr;
};
