/*
 * Shows event buttons as rows of covers with captions, acting as the row source of its own
 * VirtualList base. A button's index is its row times COLUMNS plus its column, and drawing, hit
 * tests and focus all convert through that. Drawing asks cover_of for pictures, which loads a
 * limited number per frame; on_draw and on_process keep frames coming until no cover is waiting
 * and no button is animating. Presses and keys end in pick, which emits button_pressed.
 */
#include "Global/GameMenu/submenus/Gallery/EventGrid.h"

#include "Global/GameMenu/submenus/Gallery/EventButton.h"
#include "Global/Photo/Thumbnails.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageTextures.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr eng::Color NIGHT{0.06, 0.10, 0.18, 1};
constexpr eng::Color DUSK{0.18, 0.29, 0.45, 1};
// A locked cover is darker than an open one, so the two kinds read apart at a glance.
constexpr eng::Color LOCKED_TINT{0.55, 0.58, 0.68, 1};

} // namespace

EventGrid::EventGrid() : VirtualList("EventGrid") {
    set_source(this);
    // The rows follow the pointer at once; what a press picks is decided here.
    set_drag_threshold(0);
    set_focus_mode(FocusMode::ALL);
}

EventGrid::~EventGrid() {
    // The base's destructor runs after this part of the object is gone, so the base must not still
    // point to it as its source.
    set_source(nullptr);
}

void EventGrid::set_buttons(std::vector<EventButton*> buttons) {
    // The grid keeps plain pointers and deletes none of them, so the buttons must outlive their
    // stay in this list.
    buttons_ = std::move(buttons);
    // These are indices into the old list and would point at other buttons, or past the end, in
    // the new one.
    hovered_button_ = pressed_button_ = -1;
    focused_column_ = 0;
    reload();
    scroll_to_start();
    focus_row(buttons_.empty() ? -1 : 0);
    // Processing switches itself off when idle, so it is started again here for any opening
    // animation set on the new buttons.
    set_process(true);
}

void EventGrid::buttons_changed() {
    // For a change in the buttons' own state, such as being enabled. The hover, press and column
    // indices are kept, so the list itself must be the same.
    reload();
    set_process(true);
}

int EventGrid::get_row_count() const {
    // Rounds up so that a partly filled last row counts: with 3 columns, 7 buttons would give (7 +
    // 2) / 3 = 3 rows.
    return static_cast<int>((buttons_.size() + COLUMNS - 1) / COLUMNS);
}

std::unique_ptr<eng::VirtualList::RowView> EventGrid::make_row_view() {
    return std::make_unique<Row>();
}

double EventGrid::cell_width(double row_width) const {
    // There is one gap fewer than there are columns. The lower bound keeps a cell's width positive
    // when the row is narrower than its gaps.
    return std::max(1.0, (row_width - GAP * (COLUMNS - 1)) / COLUMNS);
}

double EventGrid::build_row(eng::VirtualList::RowView& view, int index, double width) {
    auto& row = static_cast<Row&>(view);
    const double cell = cell_width(width);
    const uint64_t revision = get_theme_revision();
    const int size = get_theme().get_font_size("Caption");
    for (int column = 0; column < COLUMNS; ++column) {
        const size_t at = static_cast<size_t>(index) * COLUMNS + static_cast<size_t>(column);
        eng::ShapedText& caption = row.captions[column];
        caption.set_revision(revision);
        caption.set_font_size(size > 0 ? size : 24);
        caption.set_width(cell);
        caption.set_center(true);
        // Columns past the last button get an empty text, which clears whatever caption the view
        // held before.
        caption.set_text(at < buttons_.size() ? caption_of(*buttons_[at]) : std::string());
    }
    // A 16:9 picture, the caption band and the gap to the next row. draw_row and cell_rect split
    // the row by the same sums, so the three have to change together.
    return cell * 9 / 16 + CAPTION + GAP;
}

std::string EventGrid::caption_of(const EventButton& button) const {
    // A locked button shows a common text instead of giving its event's name away. Without a
    // translation server the key itself is shown.
    const std::string key = button.is_enabled() ? button.get_name() + ":name" : std::string("Gallery-Locked");
    const eng::Gui* gui = get_gui();
    const eng::TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    return translations ? translations->tr(key) : key;
}

eng::Rect2 EventGrid::cell_rect(const eng::Rect2& row, int column) const {
    const double cell = cell_width(row.size.x);
    // The gap below belongs to the row's height but not to the cell, so a press there hits no
    // button.
    return {{row.position.x + column * (cell + GAP), row.position.y}, {cell, row.size.y - GAP}};
}

const EventGrid::Cover* EventGrid::cover_of(const std::string& path) {
    if (path.empty())
        return nullptr;
    if (const Cover* kept = covers_.find(path))
        return kept;
    // This frame's loads are used up. The caller draws a plain gradient for now, and the flag
    // makes on_draw ask for another frame.
    if (decodes_left_ <= 0) {
        covers_waiting_ = true;
        return nullptr;
    }
    --decodes_left_;
    eng::ResourceLoader::Result loaded = eng::ResourceLoader::global().load_result(path);
    auto image = std::dynamic_pointer_cast<const eng::Image>(loaded.resource);
    Cover cover;
    if (image && !image->is_empty()) {
        // The blocks are averaged first, because the next line moves the image away.
        cover.blocks = Thumbnails::averaged(*image, EventButton::PIXELATE_X, EventButton::PIXELATE_Y);
        cover.sharp = std::move(image);
    }
    // A cover that does not load is remembered as missing, not read again every frame.
    return &covers_.add(path, std::move(cover));
}

void EventGrid::draw_row(eng::Canvas& canvas, eng::VirtualList::RowView& view, int index,
                         const eng::Rect2& rect, eng::VirtualList::RowState state) {
    auto& row = static_cast<Row&>(view);
    const eng::Theme& theme = get_theme();
    eng::Gui* gui = get_gui();
    for (int column = 0; column < COLUMNS; ++column) {
        const int at = index * COLUMNS + column;
        if (at >= static_cast<int>(buttons_.size()))
            break;
        const EventButton& button = *buttons_[static_cast<size_t>(at)];
        const double alpha = button.get_alpha();
        // Skipped before cover_of is called, so a button still waiting out its delay uses up none
        // of the frame's loads.
        if (alpha <= 0)
            continue;
        eng::Rect2 cell = cell_rect(rect, column);
        cell.position.y += button.get_rise();
        const eng::Rect2 picture{cell.position, {cell.size.x, cell.size.x * 9 / 16}};
        const auto fade = [alpha](eng::Color c) { return eng::Color{c.r, c.g, c.b, c.a * alpha}; };

        const Cover* cover = cover_of(button.get_cover());
        // Mixing a shared_ptr with nullptr makes this a temporary copy that the reference keeps
        // alive to the end of the pass, so the image stays owned while it is drawn.
        const std::shared_ptr<const eng::Image>& shown =
            cover ? (button.is_enabled() ? cover->sharp : cover->blocks) : nullptr;
        eng::TextureRef texture = shown && gui ? gui->get_image_textures().get(shown) : nullptr;
        if (texture) {
            if (!button.is_enabled())
                texture->set_filter(eng::Texture::Filter::NEAREST);
            canvas.texture(texture, picture,
                           fade(button.is_enabled() ? eng::Color{1, 1, 1, 1} : LOCKED_TINT));
        } else {
            canvas.gradient(picture, fade(DUSK), fade(NIGHT));
        }
        const bool lit = at == hovered_button_ && button.is_enabled();
        const bool focused = state.focused && column == focused_column_ && has_focus();
        eng::StyleBox frame = theme.get_stylebox("EventButton", lit || focused ? "hover" : "normal");
        // The frame goes over the picture, so its fill is made transparent.
        frame.bg = {0, 0, 0, 0};
        frame.border = fade(frame.border);
        canvas.style_box(picture, frame);

        // The language may have changed since the row was built.
        row.captions[column].set_text(caption_of(button));
        const eng::TextLayout& caption = row.captions[column].get();
        const eng::Color text = theme.get_color("Caption", "font_color");
        canvas.text(
            caption,
            {cell.position.x, picture.position.y + picture.size.y + (CAPTION - caption.get_size().y) / 2},
            fade(button.is_enabled() ? text : eng::Color{text.r, text.g, text.b, text.a * 0.6}));
    }
}

int EventGrid::button_at(eng::Vector2 point) {
    for (const Placed& p : get_visible_rows()) {
        // The bottom edge is left out, so a point on the border of two rows belongs to the lower
        // one only.
        if (point.y < p.top || point.y >= p.top + p.height)
            continue;
        const eng::Rect2 row{{0, p.top}, {get_row_width(), p.height}};
        for (int column = 0; column < COLUMNS; ++column) {
            const int at = p.index * COLUMNS + column;
            if (at < static_cast<int>(buttons_.size()) && cell_rect(row, column).has_point(point))
                return at;
        }
    }
    return -1;
}

std::optional<eng::Rect2> EventGrid::get_button_rect(int index) {
    // Only rows in view have a place, so a button scrolled out of view gives no rectangle.
    for (const Placed& p : get_visible_rows())
        if (p.index == index / COLUMNS)
            return cell_rect({{0, p.top}, {get_row_width(), p.height}}, index % COLUMNS);
    return std::nullopt;
}

std::vector<int> EventGrid::get_visible_buttons() {
    std::vector<int> out;
    for (const Placed& p : get_visible_rows())
        for (int column = 0; column < COLUMNS; ++column)
            if (const int at = p.index * COLUMNS + column; at < static_cast<int>(buttons_.size()))
                out.push_back(at);
    return out;
}

int EventGrid::get_focused_button() const {
    const int row = get_focused_row();
    if (row < 0)
        return -1;
    // The column is kept while the focus moves between rows, so it can point past a short last
    // row. With 3 columns and 7 buttons, row 2 and column 2 give 8, which is cut to 6.
    return std::min(row * COLUMNS + focused_column_, static_cast<int>(buttons_.size()) - 1);
}

void EventGrid::focus_button(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size()))
        return;
    focused_column_ = index % COLUMNS;
    focus_row(index / COLUMNS);
    queue_redraw();
}

void EventGrid::pick(int index) {
    // An index of -1, from a press beside the buttons or no focus, emits nothing. Locked buttons
    // are emitted too, so the listener has to ask is_enabled.
    if (index >= 0 && index < static_cast<int>(buttons_.size()))
        button_pressed.emit(buttons_[static_cast<size_t>(index)]);
}

void EventGrid::set_hovered_button(int index) {
    if (index == hovered_button_)
        return;
    hovered_button_ = index;
    queue_redraw();
}

void EventGrid::on_hover_changed(bool hovered) {
    VirtualList::on_hover_changed(hovered);
    if (!hovered)
        set_hovered_button(-1);
}

void EventGrid::on_gui_input(eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    const Kind kind = event.get_kind();
    if (!event.is_pointer()) {
        const int focused = get_focused_button();
        if (event.is_action_pressed("ui_accept")) {
            pick(focused);
            event.set_handled();
            return;
        }
        const bool left = event.is_pressed() && event.is_action("ui_left");
        const bool right = event.is_pressed() && event.is_action("ui_right");
        if ((left || right) && focused >= 0) {
            // Moves through the list rather than the row, so right from the end of one row goes to
            // the start of the next; the clamp stops at both ends.
            focus_button(std::clamp(focused + (left ? -1 : 1), 0, static_cast<int>(buttons_.size()) - 1));
            event.set_handled();
            return;
        }
        VirtualList::on_gui_input(event);
        return;
    }
    const eng::Vector2 at = event_position(event);
    const bool left_button =
        kind == Kind::TOUCH || (kind == Kind::MOUSE_BUTTON && event.get_button() == eng::InputEvent::LEFT);
    if (left_button && event.is_pressed()) {
        // The button is remembered by index at the press, since the rows can move under the
        // pointer before the release.
        dragging = true;
        do_not_activate_button = false;
        press_position_ = at;
        pressed_button_ = button_at(at);
        if (pressed_button_ >= 0)
            focus_button(pressed_button_);
    }
    // Each frame of a drag: the rows follow, and a long enough travel takes the pick away.
    const bool moving = kind == Kind::MOUSE_MOTION || kind == Kind::TOUCH_DRAG;
    // Travel is measured from the press point, at the release as well. Once over the limit the
    // pick stays off until the next press, even if the pointer comes back.
    if (dragging && (moving || !event.is_pressed()) && std::abs(at.y - press_position_.y) > DRAG_PICK_LIMIT)
        do_not_activate_button = true;
    VirtualList::on_gui_input(event);
    if (moving)
        set_hovered_button(dragging ? -1 : button_at(at));
    if (left_button && !event.is_pressed() && dragging) {
        dragging = false;
        if (!do_not_activate_button)
            pick(pressed_button_);
        do_not_activate_button = false;
        pressed_button_ = -1;
    }
}

void EventGrid::on_draw(eng::Canvas& canvas) {
    // Both must be reset before the base draws, because its calls to draw_row spend the loads and
    // set the flag.
    decodes_left_ = DECODES_PER_FRAME;
    covers_waiting_ = false;
    VirtualList::on_draw(canvas);
    // The covers left over come in with the next frames.
    if (covers_waiting_)
        set_process(true);
}

void EventGrid::on_process(double delta) {
    bool animating = false;
    // advance stands first in the condition so that it runs for every button; the other way round,
    // one animating button would stop the clocks of those after it.
    for (EventButton* button : buttons_)
        animating = button->advance(delta) || animating;
    queue_redraw();
    // The flag is the one left by the last draw, so processing goes on until a frame has drawn
    // without a cover left waiting.
    if (!animating && !covers_waiting_)
        set_process(false);
}
