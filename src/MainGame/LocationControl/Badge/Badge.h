#pragma once

#include "engine/ui/BaseButton.h"

#include <memory>
#include <string>

namespace eng {
class Image;
class Tween;
} // namespace eng

// One slot of a location on the map: a round bubble with the picture of the slot's event kind. It takes
// the pointer and the focus only between play_filled and the next play_culled or play_cleared, so a
// badge whose event has started, or that the period cleared, cannot be pressed however it still looks.
// The state animations "show", "hide" and "hidden" are tweens of its own transform and opacity; it has
// no idle loop, so a still map draws nothing new.
class Badge : public eng::BaseButton {
    ENG_CLASS(Badge, eng::BaseButton)
public:
    static constexpr double SIZE = 112;
    static constexpr double SHOW_SECONDS = 0.35;
    static constexpr double HIDE_SECONDS = 0.25;

    explicit Badge(std::string name);
    static void bind_methods(eng::MethodTable& t);

    // An empty picture: the slot shows nothing.
    const std::shared_ptr<const eng::Image>& get_tex() const { return tex_; }
    void set_tex(std::shared_ptr<const eng::Image> picture);

    void play_filled();
    void play_culled();
    void play_cleared();

    bool is_pressable() const { return pressable_; }
    // The last state animation played: "show", "hide", "hidden" or "" before any.
    const std::string& get_state() const { return state_; }
    eng::Vector2 get_minimum_size() const override { return {SIZE, SIZE}; }

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    void set_pressable(bool pressable);
    void play(const char* state, double opacity, double scale, double seconds);

    std::shared_ptr<const eng::Image> tex_;
    std::shared_ptr<eng::Tween> tween_;
    bool pressable_ = false;
    std::string state_;
};
