#pragma once

#include <string>
#include <vector>

class Event;

// One gallery event as the grid shows it: the event, its cover, the characters it involves, whether
// it may be picked (seen in some playthrough) and its opening animation. The grid draws the buttons in
// view and nothing else, so a button holds no control and no picture of its own.
class EventButton {
public:
    // A locked cover is drawn as this many blocks across and down; an open one sharp.
    static constexpr int PIXELATE_X = 32;
    static constexpr int PIXELATE_Y = 18;
    static constexpr double OPEN_SECONDS = 0.4;
    // "open" slides the button up by this much as it fades in; "open_light" only fades.
    static constexpr double OPEN_RISE = 48;

    EventButton(Event& event, std::string cover, std::vector<std::string> involvers_paths);

    Event& get_event() const { return *event_; }
    const std::string& get_name() const;
    // The cover's resource path ("" when the event names none).
    const std::string& get_cover() const { return cover_; }
    const std::vector<std::string>& get_involvers_paths() const { return involvers_paths_; }
    // Whether the event involves the character of that node name ("%" and the name among the paths).
    bool involves(const std::string& character) const;

    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool is_enabled() const { return enabled_; }
    // The blocks the cover is drawn in: (32, 18) while disabled, (0, 0), sharp, while enabled.
    int get_pixelate_x() const { return enabled_ ? 0 : PIXELATE_X; }
    int get_pixelate_y() const { return enabled_ ? 0 : PIXELATE_Y; }

    // "open" or "open_light", after the delay in seconds; the button is transparent until it starts.
    void play_animation(const std::string& name, double delay = 0);
    // Moves the animation on; whether it still plays.
    bool advance(double delta);
    bool is_animating() const { return animation_ != Animation::NONE; }
    double get_alpha() const;
    // How far below its place the button is drawn now.
    double get_rise() const;

private:
    enum class Animation { NONE, OPEN, OPEN_LIGHT };
    // 0 before the animation starts, 1 when it is over.
    double progress() const;

    Event* event_;
    std::string cover_;
    std::vector<std::string> involvers_paths_;
    bool enabled_ = false;
    Animation animation_ = Animation::NONE;
    double time_ = 0;
    double delay_ = 0;
};
