/*
 * Keeps one event's gallery state and works out its opening animation from a clock. play_animation
 * resets the clock, advance has to be called with each frame's time, and get_alpha and get_rise
 * derive the current look from progress without changing anything.
 */
#include "Global/GameMenu/submenus/Gallery/EventButton.h"

#include "SimLogic/Events/Event.h"
#include "engine/core/Easing.h"

#include <algorithm>

EventButton::EventButton(Event& event, std::string cover, std::vector<std::string> involvers_paths)
    : event_(&event), cover_(std::move(cover)), involvers_paths_(std::move(involvers_paths)) {}

const std::string& EventButton::get_name() const {
    return event_->get_name();
}

bool EventButton::involves(const std::string& character) const {
    const std::string path = "%" + character;
    return std::find(involvers_paths_.begin(), involvers_paths_.end(), path) != involvers_paths_.end();
}

void EventButton::play_animation(const std::string& name, double delay) {
    // An unknown name leaves a running animation as it is.
    if (name == "open")
        animation_ = Animation::OPEN;
    else if (name == "open_light")
        animation_ = Animation::OPEN_LIGHT;
    else
        return;
    time_ = 0;
    delay_ = std::max(0.0, delay);
}

bool EventButton::advance(double delta) {
    if (animation_ == Animation::NONE)
        return false;
    time_ += delta;
    if (time_ >= delay_ + OPEN_SECONDS)
        animation_ = Animation::NONE;
    return is_animating();
}

double EventButton::progress() const {
    if (animation_ == Animation::NONE)
        return 1;
    // Stays 0 during the delay. With a delay of 0.2 and the clock at 0.3 it is 0.25, which the
    // cubic easing turns into an alpha of about 0.58 and a rise of 20.25.
    return std::clamp((time_ - delay_) / OPEN_SECONDS, 0.0, 1.0);
}

double EventButton::get_alpha() const {
    return eng::Easing::ease(eng::Easing::Trans::CUBIC, eng::Easing::Ease::OUT, progress());
}

double EventButton::get_rise() const {
    if (animation_ != Animation::OPEN)
        return 0;
    return OPEN_RISE * (1 - eng::Easing::ease(eng::Easing::Trans::CUBIC, eng::Easing::Ease::OUT, progress()));
}
