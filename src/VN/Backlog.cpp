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
    set_visible(false);
    list_ = create_child<eng::VirtualList>("Lines");
    list_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    list_->set_offset(LEFT, PANEL_SIDE + PANEL_PADDING);
    list_->set_offset(RIGHT, -PANEL_SIDE - PANEL_PADDING);
    list_->set_offset(TOP, PANEL_TOP + PANEL_PADDING + HEADING_HEIGHT);
    list_->set_offset(BOTTOM, -PANEL_BOTTOM - PANEL_PADDING);
    list_->set_source(this);
    // A few lines sit at the bottom, next to the textbox they were read in.
    list_->set_align_end(true);
    connect(list_->row_activated, [this](int index) { jump_to(index); });
    connect(list_->end_overscrolled, [this] { close(); });
    connect(list_->key_unhandled, [this](eng::InputEvent& event) { take_key(event); });
}

Backlog::~Backlog() {
    list_->set_source(nullptr);
}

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
    set_visible(true);
    list_->reload();
    list_->scroll_to_end();
    list_->focus_row(get_line_count() - 1);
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
    focus_before_ = focused != list_ ? eng::ObjectRef(focused) : eng::ObjectRef();
    list_->grab_focus();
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
}

void Backlog::close() {
    if (!open_)
        return;
    open_ = false;
    if (fade_)
        fade_->kill();
    fade_.reset();
    if (list_->has_focus())
        list_->release_focus();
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

void Backlog::scroll_by(double pixels) {
    if (!open_)
        return;
    if (pixels > 0 && list_->is_at_end())
        close();
    else
        list_->scroll_by(pixels);
}

void Backlog::focus_line(int index) {
    list_->focus_row(index);
}

void Backlog::set_text_scale(double scale) {
    text_scale_ = scale;
    list_->reload();
}

int Backlog::line_at(eng::Vector2 point) {
    const eng::Vector2 at = list_->get_position();
    return list_->row_at({point.x - at.x, point.y - at.y});
}

// --- Input ---

void Backlog::on_gui_input(eng::InputEvent& event) {
    if (!open_)
        return;
    if (!event.is_pointer()) {
        take_key(event);
        return;
    }
    // The pointer beside the lines: the right button closes, the wheel scrolls them; nothing reaches the
    // screen below.
    event.set_handled();
    if (event.get_kind() == eng::InputEvent::Kind::MOUSE_BUTTON &&
        event.get_button() == eng::InputEvent::RIGHT && event.is_pressed())
        close();
    else if (event.get_kind() == eng::InputEvent::Kind::MOUSE_WHEEL && event.get_wheel().y != 0)
        scroll_by(-event.get_wheel().y * WHEEL_STEP);
}

void Backlog::take_key(eng::InputEvent& event) {
    if (event.is_action_pressed("ui_cancel") || event.is_action_pressed("open_backlog")) {
        close();
        event.set_handled();
    } else if (std::any_of(std::begin(HELD_ACTIONS), std::end(HELD_ACTIONS),
                           [&](const char* action) { return event.is_action(action); })) {
        // Modal: the screen below does not move while the backlog is open.
        event.set_handled();
    }
}

// --- Rows ---

std::unique_ptr<eng::VirtualList::RowView> Backlog::make_row_view() {
    return std::make_unique<Row>();
}

double Backlog::build_row(eng::VirtualList::RowView& view, int index, double width) {
    auto& row = static_cast<Row&>(view);
    const Line& line = lines_[index];
    const uint64_t revision = get_theme_revision();
    row.message.set_revision(revision);
    row.message.set_text(line.message, true);
    row.message.set_font_size(static_cast<int>(std::lround(MESSAGE_FONT_SIZE * text_scale_)));
    row.message.set_width(std::max(1.0, width - NAME_COLUMN - 2 * ROW_PADDING));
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
    return height + 2 * (NAME_PADDING_Y + ROW_PADDING);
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
}

void Backlog::draw_row(eng::Canvas& canvas, eng::VirtualList::RowView& view, int index,
                       const eng::Rect2& rect, eng::VirtualList::RowState state) {
    const eng::Theme& theme = get_theme();
    const Line& line = lines_[index];
    auto& row = static_cast<Row&>(view);
    const double alpha = line.jumpable ? 1.0 : DIM;
    if (state.hovered)
        canvas.style_box(rect, theme.get_stylebox("Button", "hover"));
    else if (state.focused)
        canvas.style_box(rect, faded(theme.get_stylebox("Button", "focus"), alpha));

    const double text_top = rect.position.y + ROW_PADDING + NAME_PADDING_Y;
    const eng::TextLayout& message = row.message.get();
    if (!line.name.empty()) {
        // The name box sits level with the message's first line.
        const eng::TextLayout& name = row.name.get();
        const double first_line = message.get_lines().empty() ? 0.0 : message.get_lines().front().height;
        const double name_top = text_top + std::max(0.0, (first_line - name.get_size().y) / 2);
        const eng::Rect2 name_box{
            {rect.position.x + ROW_PADDING, name_top - NAME_PADDING_Y},
            {std::min(NAME_COLUMN - ROW_PADDING, name.get_size().x + 2 * NAME_PADDING_X),
             name.get_size().y + 2 * NAME_PADDING_Y}};
        canvas.style_box(name_box, faded(theme.get_stylebox("PanelContainer", "panel"), alpha));
        canvas.push_clip(name_box);
        canvas.text(name, {name_box.position.x + NAME_PADDING_X, name_top},
                    faded(eng::Color{1, 1, 1, 1}, alpha));
        canvas.pop_clip();
    }
    const eng::Color text = line.name.empty() ? NARRATION : theme.get_color("Label", "font_color");
    canvas.text(message, {rect.position.x + NAME_COLUMN + ROW_PADDING, text_top}, faded(text, alpha));
}
