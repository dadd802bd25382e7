#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Signal.h"
#include "engine/gfx/Rect2.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Control.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Story;

namespace eng {
class Tween;
}

// The lines read so far, over the whole VN screen: each speaker's name in a name box beside the message,
// narration without one, oldest at the top and scrolled to the newest when it opens. The wheel, a drag,
// the up, down and page keys and the gamepad scroll it; scrolling down past the newest line, cancel, a
// right click or the backlog's action close it. A line of the event being played that the story can roll
// back to is lit under the pointer, and a click (or accept on the focused line) rolls the story back to
// it; lines of earlier events are dimmer and stay as they are.
//
// Only the rows in view are laid out, from the newest upwards, so opening costs the same whatever the
// length of the history.
class Backlog : public eng::Control {
    ENG_CLASS(Backlog, eng::Control)
public:
    // The newest lines shown; older ones are left out.
    static constexpr size_t MAX_LINES = 500;
    // A jump back takes at most this many backward walks.
    static constexpr int MAX_JUMP_STEPS = 1000;
    static constexpr double WHEEL_STEP = 120;
    // A press that moves further than this is a drag, not a click.
    static constexpr double DRAG_THRESHOLD = 12;
    // A drag that pulls this far past the newest line closes the backlog when it is let go.
    static constexpr double CLOSE_PULL = 160;
    static constexpr double FADE_SECONDS = 0.2;

    struct Line {
        std::string name;
        std::string message;
        std::string node_path;
        bool jumpable = false;
    };

    Backlog();
    ~Backlog() override;

    // Shows the story's lines read so far, scrolled to the bottom with the newest line focused.
    void open(Story& story);
    void close();
    bool is_open() const { return open_; }
    // The lines' text at that factor of the usual size; the rows lay out again.
    void set_text_scale(double scale);

    const std::vector<Line>& get_lines() const { return lines_; }
    int get_line_count() const { return static_cast<int>(lines_.size()); }
    int get_focused_line() const { return focused_; }
    // The jumpable line under the pointer; -1 when there is none.
    int get_hovered_line() const { return hovered_; }
    // Pixels scrolled up from the newest line.
    double get_scroll() const { return scroll_; }
    bool is_at_bottom() const { return scroll_ <= 0.0; }
    // Towards the newest line for positive pixels; scrolling down at the bottom closes.
    void scroll_by(double pixels);
    void focus_line(int index);
    // The line's index at a point of the control; -1 between and outside the lines.
    int line_at(eng::Vector2 point);

    // Closes, then rolls the story back until the line is its current line again (bounded; it stops
    // where the story can go back no further). False for a line that cannot be jumped to or not reached.
    bool jump_to(int index);
    // The node path of the line the last jump reached; empty when none did.
    const std::string& get_jumped_to() const { return jumped_to_; }

    eng::Signal<> opened;
    eng::Signal<> closed;
    // After a jump back reached its line.
    eng::Signal<int> jumped;

protected:
    void on_enter_tree() override;
    void on_gui_input(eng::InputEvent& event) override;
    void on_draw(eng::Canvas& canvas) override;

private:
    double text_scale_ = 1.0;
    struct Row {
        eng::ShapedText name;
        eng::ShapedText message;
        // At layout_width_; negative until laid out.
        double height = -1;
    };
    struct Placed {
        int index;
        double top;
    };

    void build(Story& story);
    // The heading and the hint laid out in the theme's sizes.
    void shape_titles();
    bool take_key(eng::InputEvent& event);
    void take_pointer(eng::InputEvent& event);
    void set_hovered(int index);
    eng::Rect2 panel_rect() const;
    eng::Rect2 list_rect() const;
    double message_width() const;
    double row_height(int index);
    // Keeps the scroll between the newest line and the oldest's top.
    void clamp_scroll();
    // The rows in view with their tops, from the newest up.
    std::vector<Placed> placed_rows();
    // Pixels between the row's bottom and the newest line's.
    double offset_below(int index);
    void ensure_visible(int index);
    // The row in view nearest to the list's middle.
    int row_in_view();
    void draw_row(eng::Canvas& canvas, int index, double top);
    Story* story() const;

    std::vector<Line> lines_;
    std::vector<Row> rows_;
    std::string language_;
    eng::ShapedText heading_;
    eng::ShapedText hint_;
    eng::ObjectRef story_;
    // The control that had the focus before, given it back on closing (a menu's option).
    eng::ObjectRef focus_before_;
    std::shared_ptr<eng::Tween> fade_;
    uint64_t play_ = 0;
    bool open_ = false;
    double scroll_ = 0.0;
    double layout_width_ = 0.0;
    int focused_ = -1;
    int hovered_ = -1;
    std::string jumped_to_;

    bool pressing_ = false;
    bool dragging_ = false;
    int pressed_line_ = -1;
    double drag_distance_ = 0.0;
    double pull_ = 0.0;
};
