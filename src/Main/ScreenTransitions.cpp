/*
 * Runs one screen change at a time as a chain of tween steps that darken and clear a fade
 * rectangle and call the screens' hooks in between. play starts a known name or queues it; start
 * builds the chain, whose last step calls finish, and finish takes the next name from the queue. A
 * non-empty current_ marks a running transition, so it is set first and cleared before listeners
 * hear of the end.
 */
#include "Main/ScreenTransitions.h"

#include "Main/FadeRect.h"
#include "Main/Main.h"
#include "Main/Screen.h"
#include "engine/core/CallbackTweener.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"

#include <algorithm>
#include <array>

namespace {

// Only these names are accepted, so start can count on finding the arrow; nothing before it means
// no leaving screen.
constexpr std::array<std::string_view, 10> TRANSITIONS = {
    "->MainMenu", "->Map",  "MainMenu->VN", "VN->MainMenu",  "Map->VN",
    "VN->Map",    "VN->VN", "Map->Map",     "MainMenu->Map", "Map->MainMenu",
};

} // namespace

ScreenTransitions::ScreenTransitions() : Node("ScreenTransitions") {
    fade_ = create_child<FadeRect>();
}

ScreenTransitions::~ScreenTransitions() {
    // The tween's steps hold this object and call into fade_, so none may run after it is gone.
    if (tween_)
        tween_->kill();
}

void ScreenTransitions::bind_methods(eng::MethodTable& t) {
    t.bind<&ScreenTransitions::has_transition>("has_transition");
    t.bind<&ScreenTransitions::play>("play");
    t.bind<&ScreenTransitions::is_playing>("is_playing");
}

bool ScreenTransitions::has_transition(const std::string& name) const {
    return std::find(TRANSITIONS.begin(), TRANSITIONS.end(), name) != TRANSITIONS.end();
}

bool ScreenTransitions::play(const std::string& name) {
    if (!has_transition(name))
        return false;
    if (is_playing())
        waiting_.push_back(name);
    else
        start(name);
    return true;
}

Main* ScreenTransitions::get_main() const {
    return dynamic_cast<Main*>(get_parent());
}

Screen* ScreenTransitions::screen(const std::string& name) const {
    Main* main = get_main();
    return main ? main->get_screen(name) : nullptr;
}

void ScreenTransitions::fade(eng::Tween& tween, double from, double to, double seconds) {
    tween.tween_method([this](const eng::Variant& v) { fade_->set_alpha(v.as_real()); }, from, to, seconds);
}

void ScreenTransitions::start(const std::string& name) {
    current_ = name;
    const size_t arrow = name.find("->");
    // For "MainMenu->VN" the arrow is at 8, giving "MainMenu" and, from 10, "VN"; for "->Map" it
    // is at 0 and no screen leaves.
    Screen* from = arrow > 0 ? screen(name.substr(0, arrow)) : nullptr;
    Screen* to = screen(name.substr(arrow + 2));
    if (Main* main = get_main())
        main->disable_input();
    transition_started.emit(name);

    tween_ = create_tween();
    if (from && from == to) {
        from->_reentering();
        fade(*tween_, 0.0, FLASH_ALPHA, FLASH_TIME);
        fade(*tween_, FLASH_ALPHA, 0.0, FLASH_TIME);
        tween_->tween_callback([this, to] {
            to->_reentered();
            finish();
        });
        return;
    }
    auto arrive = [to] {
        if (to) {
            to->set_visible(true);
            to->_entering();
        }
    };
    if (from) {
        from->_exiting();
        // Starts from the present alpha, so the picture does not jump.
        fade(*tween_, fade_->get_alpha(), 1.0, FADE_OUT_TIME);
        tween_->tween_callback([from, arrive] {
            from->_exited();
            from->set_visible(false);
            arrive();
        });
    } else {
        // From no screen the picture is black already.
        fade_->set_alpha(1.0);
        arrive();
    }
    fade(*tween_, 1.0, 0.0, FADE_IN_TIME);
    tween_->tween_callback([this, to] {
        if (to)
            to->_entered();
        finish();
    });
}

void ScreenTransitions::finish() {
    std::string done = std::move(current_);
    current_.clear();
    tween_.reset();
    if (Main* main = get_main())
        main->enable_input();
    transition_finished.emit(done);
    // A listener of transition_finished may have called play, which then started at once; the
    // queue waits for that one to finish.
    if (!waiting_.empty() && !is_playing()) {
        std::string next = std::move(waiting_.front());
        waiting_.pop_front();
        start(next);
    }
}
