#pragma once

#include "engine/ui/Popup.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CGList;
class CGLoader;
class CGRectTo;
class FFEvent;
class Story;
namespace eng {
class Button;
class Control;
class Label;
class Tween;
} // namespace eng

// The full-screen viewer of one event's pictures, videos and frame sets, over whatever screen is
// current, with Previous, Next, Close, the "n/m" indicator and the thumbnail strip. The entries are the
// pictures the event's story shows (its branches' too) that begin with the event's name, or all of them
// when none does; what an entry is comes from the asset catalogue (a frame-set folder, a video file),
// not from the file's extension. With a mouse the controls fade in on any pointer move and out again a
// while after; on a touch screen the left third goes back, the right third on, the middle shows or hides
// them. Closing it frees it.
class Album : public eng::Popup {
    ENG_CLASS(Album, eng::Popup)
public:
    enum class Kind { NONE, PICTURE, VIDEO, FRAMES };
    static constexpr double SHOW_SECONDS = 0.3;
    static constexpr double HIDE_SECONDS = 0.5;
    static constexpr double HIDE_DELAY = 3.0;

    Album(Story* story, const CGLoader& cgs, bool touch_screen = false);
    ~Album() override;

    // The event's story is read for its pictures, and entry 0 shown.
    void set_prefix(const std::string& event_name);
    const std::string& get_prefix() const { return prefix_; }
    // The same from the event's story already at hand.
    void fill(const std::string& event_name, const FFEvent* event);
    // Over the whole screen.
    void open();
    void cancel() override;

    void show_entry(int index);
    void previous();
    void next();
    Kind kind_of(const std::string& name) const;
    Kind get_shown_kind() const { return shown_kind_; }
    std::string get_indicator_text() const;
    void show_controls();

    CGList* get_cg_list() const { return cg_list_; }
    CGRectTo* get_picture() const { return picture_; }
    eng::Control* get_controls() const { return controls_; }
    eng::Button* get_previous_button() const { return previous_; }
    eng::Button* get_next_button() const { return next_; }
    eng::Button* get_close_button() const { return close_; }

    // Name and path of each entry, in order.
    std::vector<std::pair<std::string, std::string>> cg_set;
    int cg_index = 0;
    bool is_showing = false;

protected:
    void on_draw(eng::Canvas& canvas) override;
    void on_gui_input(eng::InputEvent& event) override;
    void on_input(eng::InputEvent& event) override;
    void on_process(double delta) override;

private:
    void fade_controls(double to, double seconds);
    void set_controls_alpha(double alpha);

    Story* story_;
    const CGLoader& cgs_;
    bool touch_screen_;
    std::string prefix_;
    Kind shown_kind_ = Kind::NONE;
    CGRectTo* picture_;
    eng::Control* controls_;
    eng::Label* indicator_;
    eng::Label* empty_;
    eng::Button* previous_;
    eng::Button* next_;
    eng::Button* close_;
    CGList* cg_list_;
    std::shared_ptr<eng::Tween> fade_;
    double hide_in_ = 0;
    bool controls_hidden_ = false;
};
