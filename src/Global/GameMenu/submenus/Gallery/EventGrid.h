#pragma once

#include "engine/core/LruCache.h"
#include "engine/core/Signal.h"
#include "engine/gfx/Texture.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/VirtualList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class EventButton;
namespace eng {
class Image;
}

// The gallery's grid of event buttons, COLUMNS to a row of the virtual list: only the rows in view are
// laid out and drawn, and only their covers are loaded (a few dozen kept), so a gallery of any size
// opens and scrolls alike. A locked cover is drawn from a picture of 32 by 18 blocks with nearest
// filtering. The rows follow the pointer while the left button is held; a press whose pointer travelled
// more than DRAG_PICK_LIMIT picks nothing (do_not_activate_button), one that travelled less picks the
// button it started on. Keys move the focused button, and accept picks it.
class EventGrid : public eng::VirtualList, private eng::VirtualList::Source {
    ENG_CLASS(EventGrid, eng::VirtualList)
public:
    static constexpr int COLUMNS = 4;
    static constexpr double GAP = 32;
    static constexpr double CAPTION = 72;
    static constexpr double DRAG_PICK_LIMIT = 40;
    // Covers kept decoded: two screens of rows (a 480x270 cover is half a megabyte).
    static constexpr size_t KEPT_COVERS = 32;
    // Covers decoded in one frame at most: a screenful comes in over a few frames as the buttons fade
    // in, so no frame carries them all.
    static constexpr int DECODES_PER_FRAME = 4;

    EventGrid();
    ~EventGrid() override;

    // The buttons shown, in order (the gallery's filter chose them); the grid starts at its top.
    void set_buttons(std::vector<EventButton*> buttons);
    const std::vector<EventButton*>& get_buttons() const { return buttons_; }
    // The enabled states changed: drawn again.
    void buttons_changed();

    // Position of the button under a point of the grid, -1 for none.
    int button_at(eng::Vector2 point);
    // The button's rectangle in the grid's space while its row is in view.
    std::optional<eng::Rect2> get_button_rect(int index);
    int get_focused_button() const;
    void focus_button(int index);
    // The positions of the buttons in view, first to last.
    std::vector<int> get_visible_buttons();
    // Covers decoded now.
    size_t get_cover_count() const { return covers_.size(); }

    bool dragging = false;
    bool do_not_activate_button = false;

    // A button picked (enabled or not: the gallery decides).
    eng::Signal<EventButton*> button_pressed;

protected:
    void on_gui_input(eng::InputEvent& event) override;
    void on_process(double delta) override;
    void on_hover_changed(bool hovered) override;
    void on_draw(eng::Canvas& canvas) override;

private:
    struct Row : eng::VirtualList::RowView {
        eng::ShapedText captions[COLUMNS];
    };
    struct Cover {
        std::shared_ptr<const eng::Image> sharp;
        std::shared_ptr<const eng::Image> blocks;
    };

    int get_row_count() const override;
    std::unique_ptr<eng::VirtualList::RowView> make_row_view() override;
    double build_row(eng::VirtualList::RowView& view, int index, double width) override;
    void draw_row(eng::Canvas& canvas, eng::VirtualList::RowView& view, int index, const eng::Rect2& rect,
                  eng::VirtualList::RowState state) override;

    double cell_width(double row_width) const;
    eng::Rect2 cell_rect(const eng::Rect2& row, int column) const;
    // nullptr while the cover waits for a later frame's decoding.
    const Cover* cover_of(const std::string& path);
    void pick(int index);
    void set_hovered_button(int index);
    std::string caption_of(const EventButton& button) const;

    std::vector<EventButton*> buttons_;
    eng::LruCache<std::string, Cover> covers_{KEPT_COVERS};
    int focused_column_ = 0;
    int hovered_button_ = -1;
    int pressed_button_ = -1;
    eng::Vector2 press_position_;
    int decodes_left_ = DECODES_PER_FRAME;
    bool covers_waiting_ = false;
};
