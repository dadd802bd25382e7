#include "VN/Backlog.h"

#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/ReadingOrder.h"
#include "engine/core/Console.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

namespace {

// Design-size geometry: the panel within the screen, the list within the panel, a row's parts.
constexpr double PANEL_SIDE = 240;
constexpr double PANEL_TOP = 96;
constexpr double PANEL_BOTTOM = 96;
constexpr double PANEL_PADDING = 48;
constexpr double HEADING_HEIGHT = 96;
constexpr double NAME_COLUMN = 360;
constexpr double NAME_PADDING_X = 20;
constexpr double NAME_PADDING_Y = 8;
constexpr double ROW_PADDING = 12;
constexpr double SCROLL_BAR = 12;
// The textbox's sizes: every line here was shown there, so its faces are open at these sizes already
// (opening a face at a new size would cost the first opening a frame).
constexpr int NAME_FONT_SIZE = 36;
constexpr int MESSAGE_FONT_SIZE = 40;
// Nodes looked at on the way back from the current one, for the lines a jump can reach.
constexpr int REACH_LIMIT = 8000;
// Lines of earlier events, and lines the story cannot roll back to.
constexpr double DIM = 0.5;
const eng::Color VEIL{0.059, 0.102, 0.18, 0.8};
const eng::Color NARRATION{0.812, 0.847, 0.89, 1};
// Translation keys.
constexpr const char* HEADING = "Backlog";
constexpr const char* HINT = "Backlog-hint";
// The actions the open backlog keeps from the screen below it.
constexpr const char* HELD_ACTIONS[] = {
    "forward",        "left_click",   "rollback",        "toggle_skipping", "ui_accept",
    "ui_cancel",      "ui_up",        "ui_down",         "ui_left",         "ui_right",
    "ui_page_up",     "ui_page_down", "ui_focus_next",   "ui_focus_prev",   "toggle_textbox",
    "hide_interface", "open_backlog", "open_vn_debugger"};

// Pressed, or held down and repeating.
bool held(const eng::InputEvent& e, std::string_view action) {
    return e.is_pressed() && e.is_action(action);
}

eng::StyleBox faded(eng::StyleBox box, double alpha) {
    box.bg.a *= alpha;
    box.border.a *= alpha;
    return box;
}

eng::Color faded(eng::Color c, double alpha) {
    c.a *= alpha;
    return c;
}

} // namespace

Backlog::Backlog() : eng::Control("Backlog") {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::STOP);
    set_focus_mode(FocusMode::ALL);
    set_visible(false);
}

Backlog::~Backlog() = default;

void Backlog::on_enter_tree() {
    eng::Control::on_enter_tree();
    // Laid out ahead, so the faces at the titles' sizes are open before the first opening's frame.
    shape_titles();
}

void Backlog::shape_titles() {
    const eng::Gui* gui = get_gui();
    const eng::TranslationServer* translations = gui ? gui->get_translations() : nullptr;
    heading_.set_text(translations ? translations->tr(HEADING) : HEADING);
    hint_.set_text(translations ? translations->tr(HINT) : HINT);
    heading_.set_language(language_);
    hint_.set_language(language_);
    const eng::Theme& theme = get_theme();
    heading_.set_revision(get_theme_revision());
    heading_.set_font_size(theme.get_font_size("Heading"));
    hint_.set_revision(get_theme_revision());
    hint_.set_font_size(theme.get_font_size("Caption"));
    heading_.get();
    hint_.get();
}

Story* Backlog::story() const {
    return static_cast<Story*>(story_.get());
}

// --- Opening and closing ---

void Backlog::open(Story& story) {
    build(story);
    open_ = true;
    scroll_ = 0.0;
    focused_ = lines_.empty() ? -1 : get_line_count() - 1;
    hovered_ = -1;
    pressing_ = dragging_ = false;
    set_visible(true);
    if (fade_)
        fade_->kill();
    set_modulate({1, 1, 1, is_inside_tree() ? 0.0 : 1.0});
    if (is_inside_tree()) {
        fade_ = create_tween();
        fade_->set_trans(eng::Tween::Trans::CIRC).set_ease(eng::Tween::Ease::OUT);
        fade_->tween_method(
            [this](const eng::Variant& v) {
                set_modulate({1, 1, 1, v.as_real()});
            },
            0.0, 1.0, FADE_SECONDS);
    }
    eng::Gui* gui = get_gui();
    eng::Control* focused = gui ? gui->get_focus_owner() : nullptr;
    focus_before_ = focused != this ? eng::ObjectRef(focused) : eng::ObjectRef();
    grab_focus();
    queue_redraw();
    opened.emit();
}

void Backlog::build(Story& story) {
    story_ = eng::ObjectRef(&story);
    play_ = story.get_play();
    language_ = story.get_locale();
    const std::vector<Story::DialogRecord>& history = story.dialog_history;
    const std::vector<size_t> order = ReadingOrder::of(history, MAX_LINES);

    // The lines a rollback walks through from the current node: the ones a jump can reach.
    std::unordered_set<std::string_view> reachable;
    const FFNode* node = story.get_current_node();
    for (int steps = 0; node && steps < REACH_LIMIT; ++steps, node = node->last)
        reachable.insert(node->path.view());
    const bool running = story.is_running();
    auto current_play = [&](size_t record) { return running && history[record].play == play_; };

    // Lines of this play that the walk has stepped back over (back onto a menu) are unread again.
    size_t count = order.size();
    while (count > 0 && current_play(order[count - 1]) &&
           !reachable.count(history[order[count - 1]].node_path))
        --count;

    lines_.clear();
    lines_.resize(count);
    rows_.clear();
    rows_.resize(count);
    std::unordered_set<std::string_view> later;
    for (size_t i = count; i-- > 0;) {
        const Story::DialogRecord& r = history[order[i]];
        Line& line = lines_[i];
        line.name = r.name;
        line.message = r.message;
        line.node_path = r.node_path;
        // A line read twice (a jump back in the script) is reached at its latest reading only.
        line.jumpable =
            current_play(order[i]) && reachable.count(r.node_path) && later.insert(r.node_path).second;
    }
    layout_width_ = 0.0;
}

void Backlog::close() {
    if (!open_)
        return;
    open_ = false;
    pressing_ = dragging_ = false;
    hovered_ = -1;
    if (fade_)
        fade_->kill();
    fade_.reset();
    if (has_focus())
        release_focus();
    set_visible(false);
    if (auto* before = static_cast<eng::Control*>(focus_before_.get()); before && before->can_take_focus())
        before->grab_focus();
    focus_before_.reset();
    closed.emit();
}

// --- Jumping back ---

bool Backlog::jump_to(int index) {
    if (!open_ || index < 0 || index >= get_line_count() || !lines_[index].jumpable)
        return false;
    const std::string path = lines_[index].node_path;
    close();
    Story* s = story();
    // The story moved on elsewhere since the backlog opened (a save was loaded): nothing to go back to.
    if (!s || !s->is_running() || s->get_play() != play_)
        return false;
    for (int step = 0; step < MAX_JUMP_STEPS; ++step) {
        const FFNode* node = s->get_current_node();
        if (!node || node->path.view() == path)
            break;
        s->rollback_to_pause();
        if (s->get_current_node() == node)
            break;
    }
    const FFNode* reached = s->get_current_node();
    if (!reached || reached->path.view() != path) {
        eng::Console::printf_error("[Backlog] the story could not go back to {}; it stopped at {}.", path,
                                   reached ? reached->to_string() : std::string("(none)"));
        jumped_to_.clear();
        return false;
    }
    jumped_to_ = path;
    jumped.emit(index);
    return true;
}

// --- Geometry and scrolling ---

eng::Rect2 Backlog::panel_rect() const {
    const eng::Vector2 size = get_size();
    return {{PANEL_SIDE, PANEL_TOP},
            {std::max(0.0, size.x - 2 * PANEL_SIDE), std::max(0.0, size.y - PANEL_TOP - PANEL_BOTTOM)}};
}

eng::Rect2 Backlog::list_rect() const {
    const eng::Rect2 panel = panel_rect();
    return {{panel.position.x + PANEL_PADDING, panel.position.y + PANEL_PADDING + HEADING_HEIGHT},
            {std::max(0.0, panel.size.x - 2 * PANEL_PADDING),
             std::max(0.0, panel.size.y - 2 * PANEL_PADDING - HEADING_HEIGHT)}};
}

double Backlog::message_width() const {
    return std::max(1.0, list_rect().size.x - NAME_COLUMN - 2 * ROW_PADDING - SCROLL_BAR);
}

void Backlog::set_text_scale(double scale) {
    text_scale_ = scale;
    for (Row& row : rows_)
        row.height = -1;
    queue_redraw();
}

double Backlog::row_height(int index) {
    const double width = message_width();
    if (width != layout_width_) {
        layout_width_ = width;
        for (Row& row : rows_)
            row.height = -1;
    }
    Row& row = rows_[index];
    if (row.height >= 0)
        return row.height;
    const Line& line = lines_[index];
    const uint64_t revision = get_theme_revision();
    row.message.set_revision(revision);
    row.message.set_text(line.message, true);
    row.message.set_font_size(static_cast<int>(std::lround(MESSAGE_FONT_SIZE * text_scale_)));
    row.message.set_width(width);
    row.message.set_language(language_);
    row.message.set_link_color(get_theme().get_color("RichTextLabel", "link_color"));
    double height = row.message.get().get_size().y;
    if (!line.name.empty()) {
        row.name.set_revision(revision);
        row.name.set_text(line.name);
        row.name.set_font_size(static_cast<int>(std::lround(NAME_FONT_SIZE * text_scale_)));
        row.name.set_language(language_);
        height = std::max(height, row.name.get().get_size().y);
    }
    row.height = height + 2 * (NAME_PADDING_Y + ROW_PADDING);
    return row.height;
}

void Backlog::clamp_scroll() {
    const double view = list_rect().size.y;
    double total = 0;
    int i = get_line_count() - 1;
    for (; i >= 0 && total < scroll_ + view; --i)
        total += row_height(i);
    if (i < 0)
        scroll_ = std::min(scroll_, std::max(0.0, total - view));
    scroll_ = std::max(0.0, scroll_);
}

void Backlog::scroll_by(double pixels) {
    if (!open_)
        return;
    if (pixels > 0 && is_at_bottom()) {
        close();
        return;
    }
    scroll_ -= pixels;
    clamp_scroll();
    queue_redraw();
}

std::vector<Backlog::Placed> Backlog::placed_rows() {
    std::vector<Placed> out;
    const eng::Rect2 list = list_rect();
    double bottom = list.position.y + list.size.y + scroll_;
    for (int i = get_line_count() - 1; i >= 0 && bottom > list.position.y; --i) {
        const double top = bottom - row_height(i);
        if (top < list.position.y + list.size.y)
            out.push_back({i, top});
        bottom = top;
    }
    return out;
}

double Backlog::offset_below(int index) {
    double below = 0;
    for (int i = get_line_count() - 1; i > index; --i)
        below += row_height(i);
    return below;
}

void Backlog::ensure_visible(int index) {
    const double view = list_rect().size.y;
    const double below = offset_below(index);
    const double height = row_height(index);
    if (below < scroll_)
        scroll_ = below;
    else if (below + height > scroll_ + view)
        scroll_ = below + height - view;
    clamp_scroll();
}

void Backlog::focus_line(int index) {
    if (lines_.empty())
        return;
    focused_ = std::clamp(index, 0, get_line_count() - 1);
    ensure_visible(focused_);
    queue_redraw();
}

int Backlog::row_in_view() {
    const eng::Rect2 list = list_rect();
    const double middle = list.position.y + list.size.y / 2;
    int best = focused_;
    double distance = -1;
    for (const Placed& p : placed_rows()) {
        const double d = std::abs(p.top + row_height(p.index) / 2 - middle);
        if (distance < 0 || d < distance) {
            distance = d;
            best = p.index;
        }
    }
    return best;
}

int Backlog::line_at(eng::Vector2 point) {
    const eng::Rect2 list = list_rect();
    if (point.x < list.position.x || point.x >= list.position.x + list.size.x || point.y < list.position.y ||
        point.y >= list.position.y + list.size.y)
        return -1;
    for (const Placed& p : placed_rows())
        if (point.y >= p.top && point.y < p.top + row_height(p.index))
            return p.index;
    return -1;
}

void Backlog::set_hovered(int index) {
    if (index >= 0 && !lines_[index].jumpable)
        index = -1;
    if (index == hovered_)
        return;
    hovered_ = index;
    queue_redraw();
}

// --- Input ---

void Backlog::on_gui_input(eng::InputEvent& event) {
    if (!open_)
        return;
    if (event.is_pointer())
        take_pointer(event);
    else if (take_key(event))
        event.set_handled();
}

bool Backlog::take_key(eng::InputEvent& event) {
    const double page = std::max(WHEEL_STEP, list_rect().size.y - WHEEL_STEP);
    if (event.is_action_pressed("ui_cancel") || event.is_action_pressed("open_backlog")) {
        close();
    } else if (event.is_action_pressed("ui_accept")) {
        jump_to(focused_);
    } else if (held(event, "ui_up")) {
        focus_line(focused_ - 1);
    } else if (held(event, "ui_down")) {
        if (focused_ >= get_line_count() - 1) {
            if (!event.is_echo())
                close();
        } else {
            focus_line(focused_ + 1);
        }
    } else if (held(event, "ui_page_up")) {
        scroll_by(-page);
        focused_ = row_in_view();
    } else if (held(event, "ui_page_down")) {
        if (!is_at_bottom() || !event.is_echo())
            scroll_by(page);
        focused_ = row_in_view();
    } else {
        // Modal: the screen below does not move while the backlog is open.
        return std::any_of(std::begin(HELD_ACTIONS), std::end(HELD_ACTIONS),
                           [&](const char* action) { return event.is_action(action); });
    }
    return true;
}

void Backlog::take_pointer(eng::InputEvent& event) {
    event.set_handled();
    const eng::Vector2 at = event_position(event);
    switch (event.get_kind()) {
    case eng::InputEvent::Kind::MOUSE_WHEEL:
        if (event.get_wheel().y != 0)
            scroll_by(-event.get_wheel().y * WHEEL_STEP);
        break;
    case eng::InputEvent::Kind::MOUSE_BUTTON:
    case eng::InputEvent::Kind::TOUCH:
        if (event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON &&
            event.get_button() == eng::InputEvent::RIGHT) {
            if (event.is_pressed())
                close();
            break;
        }
        if (event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON &&
            event.get_button() != eng::InputEvent::LEFT)
            break;
        if (event.is_pressed()) {
            pressing_ = true;
            dragging_ = false;
            drag_distance_ = pull_ = 0.0;
            pressed_line_ = line_at(at);
        } else if (pressing_) {
            pressing_ = false;
            if (dragging_) {
                if (pull_ >= CLOSE_PULL)
                    close();
            } else if (pressed_line_ >= 0 && pressed_line_ == line_at(at)) {
                jump_to(pressed_line_);
            }
            dragging_ = false;
        }
        break;
    case eng::InputEvent::Kind::MOUSE_MOTION:
    case eng::InputEvent::Kind::TOUCH_DRAG:
        if (pressing_) {
            const double dy = event.get_relative().y;
            drag_distance_ += std::abs(dy);
            if (drag_distance_ > DRAG_THRESHOLD)
                dragging_ = true;
            if (dragging_) {
                // Dragging the lines down brings older ones into view; dragging up past the newest
                // pulls towards closing.
                if (dy < 0)
                    pull_ += std::max(0.0, -(scroll_ + dy));
                else
                    pull_ = std::max(0.0, pull_ - dy);
                scroll_ += dy;
                clamp_scroll();
                queue_redraw();
            }
        }
        set_hovered(dragging_ ? -1 : line_at(at));
        break;
    default:
        break;
    }
}

// --- Drawing ---

void Backlog::on_draw(eng::Canvas& canvas) {
    const eng::Theme& theme = get_theme();
    canvas.fill_rect({{0, 0}, get_size()}, VEIL);
    const eng::Rect2 panel = panel_rect();
    canvas.style_box(panel, theme.get_stylebox("Panel", "panel"));

    shape_titles();
    const eng::Vector2 heading_at{panel.position.x + PANEL_PADDING, panel.position.y + PANEL_PADDING - 8};
    canvas.text(heading_.get(), heading_at, theme.get_color("Heading", "font_color"));
    const eng::TextLayout& hint = hint_.get();
    canvas.text(hint,
                {panel.position.x + panel.size.x - PANEL_PADDING - hint.get_size().x,
                 heading_at.y + heading_.get().get_size().y - hint.get_size().y},
                theme.get_color("Caption", "font_color"));

    const eng::Rect2 list = list_rect();
    const std::vector<Placed> shown = placed_rows();
    canvas.push_clip(list);
    for (const Placed& p : shown)
        draw_row(canvas, p.index, p.top);
    canvas.pop_clip();

    // The bar: where the view lies among the lines, by rows.
    const int count = get_line_count();
    if (count > 0 && (scroll_ > 0 || shown.size() < static_cast<size_t>(count))) {
        const eng::Rect2 track{{list.position.x + list.size.x - SCROLL_BAR, list.position.y},
                               {SCROLL_BAR, list.size.y}};
        canvas.style_box(track, theme.get_stylebox("ScrollContainer", "scroll"));
        const double first = shown.empty() ? 0 : shown.back().index;
        const double last = shown.empty() ? 0 : shown.front().index + 1;
        const double top = track.size.y * first / count;
        const double length = std::max(2 * SCROLL_BAR, track.size.y * (last - first) / count);
        canvas.style_box({{track.position.x, track.position.y + std::min(top, track.size.y - length)},
                          {SCROLL_BAR, length}},
                         theme.get_stylebox("ScrollContainer", "grabber"));
    }
}

void Backlog::draw_row(eng::Canvas& canvas, int index, double top) {
    const eng::Theme& theme = get_theme();
    const eng::Rect2 list = list_rect();
    const Line& line = lines_[index];
    Row& row = rows_[index];
    const double height = row_height(index);
    const double alpha = line.jumpable ? 1.0 : DIM;
    const eng::Rect2 box{{list.position.x, top}, {list.size.x - SCROLL_BAR - 8, height}};
    if (index == hovered_)
        canvas.style_box(box, theme.get_stylebox("Button", "hover"));
    else if (index == focused_)
        canvas.style_box(box, faded(theme.get_stylebox("Button", "focus"), alpha));

    const double text_top = top + ROW_PADDING + NAME_PADDING_Y;
    const eng::TextLayout& message = row.message.get();
    if (!line.name.empty()) {
        // The name box sits level with the message's first line.
        const eng::TextLayout& name = row.name.get();
        const double first_line = message.get_lines().empty() ? 0.0 : message.get_lines().front().height;
        const double name_top = text_top + std::max(0.0, (first_line - name.get_size().y) / 2);
        const eng::Rect2 name_box{
            {list.position.x + ROW_PADDING, name_top - NAME_PADDING_Y},
            {std::min(NAME_COLUMN - ROW_PADDING, name.get_size().x + 2 * NAME_PADDING_X),
             name.get_size().y + 2 * NAME_PADDING_Y}};
        canvas.style_box(name_box, faded(theme.get_stylebox("PanelContainer", "panel"), alpha));
        canvas.push_clip(name_box);
        canvas.text(name, {name_box.position.x + NAME_PADDING_X, name_top},
                    faded(eng::Color{1, 1, 1, 1}, alpha));
        canvas.pop_clip();
    }
    const eng::Color text = line.name.empty() ? NARRATION : theme.get_color("Label", "font_color");
    canvas.text(message, {list.position.x + NAME_COLUMN + ROW_PADDING, text_top}, faded(text, alpha));
}
