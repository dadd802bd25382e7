#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

class FadeRect;
class Main;
class Screen;

namespace eng {
class Tween;
}

// The root's named screen transitions ("MainMenu->VN", "->MainMenu", "VN->VN", ...), each a fade through
// black on the tree clock. A change between two screens calls the leaving screen's _exiting at once and
// its _exited once the picture is black; the arriving screen's _entering comes then, before it is seen,
// and its _entered when it is fully shown. A re-entry is a short flash between _reentering and
// _reentered. Input is blocked while a transition runs; a transition asked for while one runs waits.
class ScreenTransitions : public eng::Node {
    ENG_CLASS(ScreenTransitions, eng::Node)
public:
    static constexpr double FADE_OUT_TIME = 0.3;
    static constexpr double FADE_IN_TIME = 0.3;
    static constexpr double FLASH_TIME = 0.15;
    static constexpr double FLASH_ALPHA = 0.6;

    ScreenTransitions();
    ~ScreenTransitions() override;
    static void bind_methods(eng::MethodTable& t);

    bool has_transition(const std::string& name) const;
    // Starts the transition, or queues it behind the running one; false when there is none of that name.
    bool play(const std::string& name);
    bool is_playing() const { return !current_.empty(); }
    const std::string& get_current() const { return current_; }
    size_t get_waiting_count() const { return waiting_.size(); }
    FadeRect& get_fade() const { return *fade_; }

    eng::Signal<std::string> transition_started;
    eng::Signal<std::string> transition_finished;

private:
    void start(const std::string& name);
    void finish();
    Main* get_main() const;
    Screen* screen(const std::string& name) const;
    void fade(eng::Tween& tween, double from, double to, double seconds);

    FadeRect* fade_;
    std::string current_;
    std::deque<std::string> waiting_;
    std::shared_ptr<eng::Tween> tween_;
};
