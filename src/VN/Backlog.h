#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Signal.h"
#include "engine/gfx/Rect2.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Control.h"
#include "engine/ui/VirtualList.h"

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
// The lines are the rows of a VirtualList: only those in view are laid out, so opening costs the same
// whatever the length of the history.
class Backlog : public eng::Control, private eng::VirtualList::Source {
    ENG_CLASS(Backlog, eng::Control)
public:
    // The newest lines shown; older ones are left out.
    static constexpr size_t MAX_LINES = 500;
    // A jump back takes at most this many backward walks.
    static constexpr int MAX_JUMP_STEPS = 1000;
    static constexpr double WHEEL_STEP = eng::VirtualList::WHEEL_STEP;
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
    int get_focused_line() const { return list_->get_focused_row(); }
    // The jumpable line under the pointer; -1 when there is none.
    int get_hovered_line() const { return list_->get_hovered_row(); }
    // Pixels scrolled up from the newest line.
    double get_scroll() { return list_->get_distance_to_end(); }
    bool is_at_bottom() { return list_->is_at_end(); }
    // Towards the newest line for positive pixels; scrolling down at the bottom closes.
    void scroll_by(double pixels);
    void focus_line(int index);
    // The line's index at a point of the control; -1 between and outside the lines.
    int line_at(eng::Vector2 point);
    eng::VirtualList& get_list() const { return *list_; }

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
    // A line laid out in view.
    struct Row : eng::VirtualList::RowView {
        eng::ShapedText name;
        eng::ShapedText message;
    };

    // --- The list's rows ---
    int get_row_count() const override { return get_line_count(); }
    std::unique_ptr<eng::VirtualList::RowView> make_row_view() override;
    double build_row(eng::VirtualList::RowView& view, int index, double width) override;
    void draw_row(eng::Canvas& canvas, eng::VirtualList::RowView& view, int index, const eng::Rect2& rect,
                  eng::VirtualList::RowState state) override;
    bool is_row_active(int index) const override { return lines_[index].jumpable; }

    void build(Story& story);
    // The heading and the hint laid out in the theme's sizes.
    void shape_titles();
    // The keys the list leaves: the ways out, and the screen's actions held back.
    void take_key(eng::InputEvent& event);
    eng::Rect2 panel_rect() const;
    Story* story() const;

    eng::VirtualList* list_;
    std::vector<Line> lines_;
    std::string language_;
    eng::ShapedText heading_;
    eng::ShapedText hint_;
    eng::ObjectRef story_;
    // The control that had the focus before, given it back on closing (a menu's option).
    eng::ObjectRef focus_before_;
    std::shared_ptr<eng::Tween> fade_;
    uint64_t play_ = 0;
    bool open_ = false;
    std::string jumped_to_;
};
