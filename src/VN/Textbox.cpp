/*
 * Runs the dialog box. dialog() stores a line, opens the box and starts a reveal that on_process()
 * advances until end_line() shows the whole text. No flag says whether the box is open: is_open()
 * reads it from the bottom offset, which place() sets and move_to() animates, so the answer can
 * change in the middle of a slide. Story signals connected on entering the tree keep the event
 * label current and bring back the question when a choice comes up. The glow and the continue mark
 * share one pulse value, stepped in on_process() and read by the drawn lists.
 */
#include "VN/Textbox.h"

#include "Global/EditorLauncher.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/core/Utf8.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

namespace {

// Node names, not captions. set_debug_build() uses the result of each lookup directly, so each
// name here needs a button of that name in the row.
constexpr const char* DEBUG_BUTTONS[] = {"Restart", "End", "SkipToChoice", "Edit"};
constexpr double GLOW_HEIGHT = 48.0;
// The glow's falloff, (1 - t)^2, drawn as this many straight gradients.
constexpr int GLOW_PIECES = 4;
constexpr double GLOW_PERIOD = 4.0;
// The pulse is slow (a breath in 4 s): it steps this often. Each step draws the glow's band again over
// the last picture and presents it, which on a software GL (llvmpipe) costs 15-20 ms of CPU for the
// present alone, so the rate keeps a still VN screen under 5% of a core.
constexpr double GLOW_RATE = 2.0;

double glow_pulse(double phase) {
    return 0.75 + 0.25 * std::cos(phase / GLOW_PERIOD * 2 * M_PI);
}

} // namespace

Textbox::Textbox(Story* runner) : eng::Control("Textbox"), story_(runner) {
    // Both vertical anchors sit on the parent's bottom edge, so the TOP and BOTTOM offsets alone
    // decide the box's height and place, and a slide changes only those two.
    set_anchor(LEFT, 0);
    set_anchor(RIGHT, 1);
    set_anchor(TOP, 1);
    set_anchor(BOTTOM, 1);
    set_offset(LEFT, 0);
    set_offset(RIGHT, 0);

    name_box_ = create_child<eng::PanelContainer>("NameBox");
    name_box_->set_position({96, -40});
    name_label_ = name_box_->create_child<eng::Label>("show_name");
    name_label_->set_font_size(NAME_FONT_SIZE);

    message_label_ = create_child<eng::RichTextLabel>("Message");
    message_label_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    message_label_->set_offset(LEFT, 128);
    message_label_->set_offset(TOP, 72);
    message_label_->set_offset(RIGHT, -128);
    message_label_->set_offset(BOTTOM, -96);
    message_label_->set_font_size(MESSAGE_FONT_SIZE);
    message_label_->set_mouse_filter(MouseFilter::IGNORE);

    event_label_ = create_child<eng::Label>("EventName");
    event_label_->set_theme_type_variation("Caption");
    event_label_->set_anchor(LEFT, 1);
    event_label_->set_anchor(RIGHT, 1);
    event_label_->set_offset(LEFT, -420);
    event_label_->set_offset(RIGHT, -48);
    event_label_->set_offset(TOP, 20);
    event_label_->set_horizontal_alignment(eng::Label::HAlign::RIGHT);

    auto* row = create_child<eng::BoxContainer>("Buttons", false);
    row->set_anchor(LEFT, 0.5);
    row->set_anchor(RIGHT, 0.5);
    row->set_anchor(TOP, 1);
    row->set_anchor(BOTTOM, 1);
    // With the anchors at the middle of the bottom edge, this gives a strip 1280 wide and 72 high
    // that ends 16 above the box's bottom.
    row->set_offset(LEFT, -640);
    row->set_offset(RIGHT, 640);
    row->set_offset(TOP, -88);
    row->set_offset(BOTTOM, -16);
    row->set_alignment(eng::BoxContainer::Alignment::CENTER);
    buttons_ = row;
    add_button("Hide", "Hide")->pressed.connect([this] { close(); });
    add_button("Back", "Back")->pressed.connect([this] { back_pressed.emit(); });
    add_button("Auto", "Auto")->pressed.connect([this] { auto_pressed.emit(); });
    add_button("History", "History")->pressed.connect([this] { history_pressed.emit(); });
    // Skip reports press and release separately, so a listener can act for as long as the button
    // is held.
    eng::Button* skip = add_button("Skip", "Skip");
    skip->button_down.connect([this] { skip_button_down.emit(); });
    skip->button_up.connect([this] { skip_button_up.emit(); });
    add_button("Menu", "Menu")->pressed.connect([this] { menu_pressed.emit(); });
    add_button("EndReplay", "End Replay");
    add_button("SkipToChoice", "To Menu")->pressed.connect([this] {
        if (Story* s = story())
            s->forward_to_choice();
    });
    add_button("End", "End")->pressed.connect([this] {
        if (Story* s = story())
            s->end();
    });
    add_button("Restart", "Restart")->pressed.connect([this] {
        if (Story* s = story())
            s->restart_root();
    });
    // Opens the story file at the source line of the current node. Without a runner, a node, its
    // root event or a file found for that event, the click does nothing.
    add_button("Edit", "Edit")->pressed.connect([this] {
        Story* s = story();
        const FFNode* node = s ? s->get_current_node() : nullptr;
        if (!node || !node->root)
            return;
        const std::string file = s->find_story_file(node->root->name.str());
        if (!file.empty())
            EditorLauncher::open(file, node->src_ln);
    });
    // Has to come after the buttons and the event label are made, because it touches all of them.
    set_debug_build(false);
    set_process_unhandled_input(true);
    set_mouse_filter(MouseFilter::PASS);
    // The box starts closed, put there directly: no tween runs and no signal is sent.
    place(false);
    set_name_box_alpha(0);
}

Textbox::~Textbox() = default;

// The names are separate strings, so renaming a method does not rename its entry here.
void Textbox::bind_methods(eng::MethodTable& t) {
    t.bind<&Textbox::pause>("pause");
    t.bind<&Textbox::change_mc_name>("change_mc_name");
    t.bind<&Textbox::close_textbox>("close_textbox");
    t.bind<&Textbox::open>("open");
    t.bind<&Textbox::close>("close");
    t.bind<&Textbox::is_open>("is_open");
    t.bind<&Textbox::set_close>("set_close");
    t.bind<&Textbox::queue_open>("queue_open");
    t.bind<&Textbox::rollback>("rollback");
    t.bind<&Textbox::skip_message_animation>("skip_message_animation");
    t.bind<&Textbox::get_ideal_height>("get_ideal_height");
}

// The name is the key that get_button() looks up, the text is only the caption: "SkipToChoice"
// reads "To Menu" on screen.
eng::Button* Textbox::add_button(const char* name, const char* text) {
    auto* b = buttons_->create_child<eng::Button>(name, text);
    b->set_focus_mode(FocusMode::NONE);
    b->set_auto_translate(true);
    return b;
}

eng::Button* Textbox::get_button(const std::string& name) const {
    return buttons_->get_node_as<eng::Button>(name);
}

bool Textbox::is_button_shown(const std::string& name) const {
    const eng::Button* b = get_button(name);
    return b && b->is_visible();
}

// Also rewrites the event label, since the debug flag decides which of the two stored texts it
// shows.
void Textbox::set_debug_build(bool debug) {
    debug_build_ = debug;
    for (const char* name : DEBUG_BUTTONS)
        get_button(name)->set_visible(debug);
    event_label_->set_text(debug_build_ ? event_name_ : event_title_);
}

void Textbox::on_enter_tree() {
    eng::Control::on_enter_tree();
    // The glow breathes whenever the box is shown; hidden, a step costs a few additions.
    set_process(true);
    add_to_group(Story::LISTENER_GROUP);
    Story* s = story();
    if (!s)
        return;
    // The story may already stand on a node when the box enters the tree, so the label is filled
    // now and does not wait for the next signal.
    if (const FFNode* node = s->get_current_node(); node && node->root)
        set_event(*node->root);
    connect(s->event_starting, [this](const FFEvent* event) {
        if (event)
            set_event(*event);
    });
    // A load or a language switch puts another tree (or the same story's other language) in place.
    connect(s->root_event_changed, [this](const FFEvent*, const FFEvent* event) {
        if (event)
            set_event(*event);
    });
    // A load resumes a line without starting its event: the label names the loaded one all the same.
    connect(s->started_from_deserialization, [this](const FFNode* line) {
        if (line && line->root)
            set_event(*line->root);
    });
    // Only choices matter here, and kind() is checked before the cast to FFChoice.
    connect(s->node_excuting, [this](const FFNode* node, bool) {
        if (node && node->kind() == FFNode::Kind::CHOICE)
            show_question(static_cast<const FFChoice&>(*node));
    });
}

// Joins the parts of the title header with ", ", so the parts "A" and "B" give "A, B". A header
// that is absent or not an array leaves the title empty, which clears the former event's title.
void Textbox::set_event(const FFEvent& event) {
    std::string title;
    if (const eng::Variant* header = event.headers.find(eng::Variant(TITLE_HEADER));
        header && header->is_array())
        for (const eng::Variant& part : header->array())
            title += (title.empty() ? "" : ", ") + part.as_string();
    // The title is stored before set_event_name() runs, because that call refreshes the label from
    // both texts.
    event_title_ = std::move(title);
    set_event_name(event.name.str());
}

void Textbox::set_event_name(std::string name) {
    event_name_ = std::move(name);
    // Players read the story's title; the event's name is for those who debug it.
    event_label_->set_text(debug_build_ ? event_name_ : event_title_);
}

const std::string& Textbox::get_event_label() const {
    return event_label_->get_text();
}

// Puts the question back above a menu when the box holds some other text. It does not open the
// box, and it does nothing without a runner or a dialog line found in reach.
void Textbox::show_question(const FFChoice& choice) {
    Story* s = story();
    // The nearest dialog line before the menu in its block.
    const FFNode* asked = nullptr;
    // A choice whose parent is not an event gives null here, and the loop below then never runs.
    const auto* block = dynamic_cast<const FFEvent*>(choice.parent);
    for (int i = choice.line_index - 1; block && !asked && i >= 0 && choice.line_index - i <= QUESTION_SEARCH;
         --i)
        if (const FFLine* line = block->get_line(i); line && line->kind() == FFNode::Kind::DIALOG)
            asked = line;
    if (!s || !asked)
        return;
    const auto& line = static_cast<const FFDialog&>(*asked);
    // Formatted before the comparison, so that the text is compared in the form in which it would
    // be shown.
    const std::string message = s->get_formatted_message(line.message.view());
    // The question is already in the box, perhaps still being revealed, so it is left alone.
    if (message == message_)
        return;
    // A hub's menu back after a branch: the line that asked the question, shown whole at once.
    speaker_ = s->get_speaker(std::string(line.actor.view()));
    shown_name_ = speaker_.no_name ? std::string() : speaker_.get_name(s->get_translation_server());
    message_ = message;
    color_ = speaker_.color;
    show_line();
    end_line();
}

// --- Geometry ---

double Textbox::get_ideal_height() const {
    // The height follows a circular arc that peaks at the design height. With max_height 420, a
    // window of 1440 gives 420, and windows of 720 or 2160 both give about 364. The inner max
    // keeps the square root's argument from going negative once the window is taller than 2880.
    const double r = window_height_ / DESIGN_HEIGHT;
    const double ideal = max_height * std::sqrt(std::max(0.0, 1.0 - (r - 1.0) * (r - 1.0)));
    // Past twice the design height the curve reaches 0 and the box could never count as open.
    return std::max(ideal, max_height * MIN_HEIGHT_SHARE);
}

// Since the ideal height lies between half of max_height and all of it, a closed box stays closed
// across a resize. Closed at 210 with a new ideal height of 420, it is compared with 210, and the
// strict "<" in is_open() still says closed. Lowering MIN_HEIGHT_SHARE would break this.
void Textbox::set_window_height(double height) {
    window_height_ = height;
    // A running move aims at the ideal height of the moment it lands.
    if (!is_moving())
        place(is_open());
}

// Both offsets shift by the same height, so the box keeps its size. With a height of 420, open is
// -420 to 0 and closed is 0 to 420, just below the parent's edge.
void Textbox::place(bool open) {
    const double h = get_ideal_height();
    set_offset(TOP, open ? -h : 0);
    set_offset(BOTTOM, open ? 0 : h);
}

// Changes only the alpha and keeps the rest of the modulate colour.
void Textbox::set_name_box_alpha(double alpha) {
    eng::Color c = name_box_->get_modulate();
    c.a = alpha;
    name_box_->set_modulate(c);
}

// True while less than half the height is below the edge. During a slide the answer therefore
// flips at the halfway point, not at the start or the end.
bool Textbox::is_open() const {
    return get_offset(BOTTOM) < get_ideal_height() / 2;
}

bool Textbox::is_moving() const {
    return move_ && move_->is_valid() && move_->is_running();
}

// Starts from wherever the box is now, so a move that replaces a running one turns round without a
// jump.
void Textbox::move_to(bool open) {
    if (move_)
        move_->kill();
    move_.reset();
    // Outside the tree the end state is set at once, with no tween.
    if (!is_inside_tree()) {
        place(open);
        set_name_box_alpha(open ? 1 : 0);
        return;
    }
    const double top_from = get_offset(TOP);
    const double bottom_from = get_offset(BOTTOM);
    const double alpha_from = name_box_->get_modulate().a;
    const double alpha_to = open ? 1 : 0;
    move_ = create_tween();
    move_->set_trans(eng::Tween::Trans::CIRC).set_ease(eng::Tween::Ease::OUT);
    // The start values are captured once, but the target is worked out at each step. From closed
    // with a height of 420, t = 0.5 gives offsets of -210 and 210 and a name box at half opacity.
    move_->tween_method(
        [=, this](const eng::Variant& v) {
            const double t = v.as_real();
            // The window can be resized while the box moves.
            const double h = get_ideal_height();
            const double top_to = open ? -h : 0;
            const double bottom_to = open ? 0 : h;
            set_offset(TOP, top_from + (top_to - top_from) * t);
            set_offset(BOTTOM, bottom_from + (bottom_to - bottom_from) * t);
            set_name_box_alpha(alpha_from + (alpha_to - alpha_from) * t);
        },
        0.0, 1.0, MOVE_SECONDS);
    move_->finished.connect([this] {
        if (open_queued_) {
            // Cleared before opening, so the new move does not find the request still pending when
            // it finishes. The call needs "this->" because the parameter named open hides the
            // method.
            open_queued_ = false;
            this->open();
        }
    });
}

// The button visibility is refreshed even when the box is already open, so each dialog line brings
// it up to date.
void Textbox::open() {
    // Counts as a replay when the box is outside the tree or the "is_replay_mode" entry is not
    // set, so the Menu button stays hidden until the tree says otherwise.
    const bool replay = !is_inside_tree() || get_tree()->get_meta("is_replay_mode", true).as_bool(true);
    get_button("Menu")->set_visible(has_menu_button() && !replay && !touch_screen_);
    get_button("EndReplay")->set_visible(false);
    if (is_open())
        return;
    move_to(true);
    opening.emit();
}

void Textbox::close() {
    if (!is_open())
        return;
    // Closing on request also drops an opening that was waiting for the current slide to end.
    open_queued_ = false;
    // Sent before the box moves, so handlers still find is_open() true.
    closing.emit();
    move_to(false);
}

// Shuts the box at once, without a slide and without the closing signal.
void Textbox::set_close() {
    if (move_)
        move_->kill();
    open_queued_ = false;
    place(false);
    set_name_box_alpha(0);
}

// In the first half of a closing slide the box still counts as open, so open() would return and
// let it shut. The request is kept instead, and the finished handler in move_to() carries it out.
// Past the halfway point the slide is cut short and the box reopens from there.
void Textbox::queue_open() {
    if (is_open() && is_moving()) {
        open_queued_ = true;
        return;
    }
    if (move_)
        move_->kill();
    open();
}

void Textbox::toggle() {
    if (is_open())
        close();
    else
        open();
}

void Textbox::on_unhandled_input(eng::InputEvent& event) {
    if (!is_visible_in_tree() || !event.is_action_pressed("toggle_textbox"))
        return;
    toggle();
    // Marks the key press as used, so that it does not go on to other handlers.
    event.set_handled();
}

// --- Story commands ---

void Textbox::pause() {
    keep_close_after_transition = true;
}

void Textbox::change_mc_name(const std::string& name) {
    if (Story* s = story())
        s->set_mc_name(name);
}

// --- Lines ---

void Textbox::dialog(const Speaker& speaker, const std::string& name, const std::string& message) {
    open();
    speaker_ = speaker;
    message_ = message;
    shown_name_ = name;
    color_ = speaker.color;
    show_line();
    play_line();
}

// Copies the stored line to the widgets without touching the reveal. An empty name hides the name
// box altogether.
void Textbox::show_line() {
    message_label_->set_text(message_);
    name_box_->set_visible(!shown_name_.empty());
    name_label_->set_text(shown_name_);
    set_glow_color({color_.r, color_.g, color_.b, 0.85});
}

bool Textbox::is_name_box_shown() const {
    return name_box_->is_visible();
}

// Restarts the reveal from nothing. If an earlier line was still being revealed, its finished
// signal is not sent, except when the new message is empty and goes straight to end_line().
void Textbox::play_line() {
    const int n = eng::Utf8::count(message_);
    if (n == 0) {
        end_line();
        return;
    }
    // The track is one second long whatever the message, so the speed carries the length: 100
    // characters at 200 a second give a factor of 2, and the track ends after 0.5 s.
    line_speed_ = characters_per_second_ / static_cast<double>(n);
    line_position_ = 0.0;
    line_playing_ = true;
    message_label_->set_visible_characters(0);
    set_process(true);
}

// Shows the full text, with -1 lifting the limit on visible characters. The signal goes out only
// if a reveal was running, so repeated calls do not send it twice.
void Textbox::end_line() {
    const bool was_playing = line_playing_;
    line_playing_ = false;
    line_position_ = LINE_END;
    message_label_->set_visible_characters(-1);
    if (was_playing)
        message_animation_finished.emit();
}

// Zero, negative and NaN values fall back to the default. A line already playing keeps its speed,
// because play_line() reads this value only at the start.
void Textbox::set_text_speed(double characters_per_second) {
    characters_per_second_ = characters_per_second > 0 ? characters_per_second : CHARACTERS_PER_SECOND;
}

int Textbox::get_visible_characters() const {
    const int total = message_label_->get_total_character_count();
    if (!line_playing_)
        return total;
    // The small addition makes up for rounding: 100 characters at position 0.29 multiply to just
    // under 29, and floor alone would give 28.
    return std::min(total, static_cast<int>(std::floor(total * line_position_ / LINE_LENGTH + 1e-9)));
}

void Textbox::skip_message_animation() {
    if (!line_playing_)
        return;
    show_line();
    end_line();
}

void Textbox::on_process(double delta) {
    if (line_playing_) {
        line_position_ += delta * line_speed_;
        if (line_position_ >= LINE_LENGTH)
            end_line();
        else
            message_label_->set_visible_characters(get_visible_characters());
    }
    // Needs a redraw on each frame, unlike the pulse below, because the colour itself is stored in
    // the drawn list.
    if (glow_blend_ < GLOW_BLEND_SECONDS) {
        glow_blend_ = std::min(GLOW_BLEND_SECONDS, glow_blend_ + delta);
        glow_color_ = glow_from_.lerp(glow_to_, glow_blend_ / GLOW_BLEND_SECONDS);
        queue_redraw();
    }
    glow_phase_ = std::fmod(glow_phase_ + delta, GLOW_PERIOD);
    glow_wait_ -= delta;
    if (glow_wait_ <= 0) {
        // Adds the interval instead of setting it, so the time by which a frame overshot counts
        // towards the next step and the average rate holds.
        glow_wait_ += 1.0 / GLOW_RATE;
        *glow_pulse_ = glow_pulse(glow_phase_);
        if (eng::Gui* gui = get_gui(); gui && is_visible_in_tree())
            gui->queue_replay();
    }
}

// A colour that is already the target returns early, so successive lines by one speaker do not
// restart the blend.
void Textbox::set_glow_color(eng::Color color) {
    if (color == glow_to_)
        return;
    // Blends from the colour on screen, which may itself be halfway through a blend, so the glow
    // does not jump.
    glow_from_ = glow_color_;
    glow_to_ = color;
    glow_blend_ = 0.0;
    set_process(true);
}

// --- Transitions ---

void Textbox::on_transition_started(const std::string& name) {
    wait_for_transition = true;
    // A prefix test: any name that begins with "default" leaves the box open, not just the exact
    // word.
    if (name.rfind("default", 0) != 0)
        close();
}

void Textbox::on_transition_finished(const std::string& name) {
    wait_for_transition = false;
    if (name.rfind("default", 0) != 0 && !keep_close_after_transition)
        queue_open();
}

// --- Look ---

void Textbox::on_draw(eng::Canvas& canvas) {
    const eng::Vector2 size = get_size();
    // The box, with the amber edge glowing down from its top; opaque and darker in high contrast.
    canvas.fill_rect({{0, 0}, size},
                     high_contrast_ ? eng::Color{0.02, 0.04, 0.1, 1.0} : get_theme_color("box_color"));
    // The edge glow breathes slowly (the "Edge" pulse): an animated item of the list, its alpha the
    // pulse, so the list is not built again as it breathes.
    canvas.get_list().set_live_alpha(glow_pulse_);
    // Gives the factors 0.6, 0.3375, 0.15, 0.0375 and 0 at the borders of the four pieces.
    // Neighbouring pieces share a border value, so no step shows between them.
    auto falloff = [this](double t) { return glow_color_.faded((1.0 - t) * (1.0 - t) * 0.6); };
    for (int i = 0; i < GLOW_PIECES; ++i) {
        const double t0 = static_cast<double>(i) / GLOW_PIECES, t1 = static_cast<double>(i + 1) / GLOW_PIECES;
        canvas.gradient({{0, t0 * GLOW_HEIGHT}, {size.x, GLOW_HEIGHT / GLOW_PIECES}}, falloff(t0),
                        falloff(t1));
    }
    // Ends the pulsing part, so that whatever is drawn next keeps a steady alpha.
    canvas.get_list().set_live_alpha(nullptr);
}

void Textbox::set_text_scale(double scale) {
    // At a scale of 1.5 the name font becomes 54, the message font 60, max_height 525 and the name
    // box's y -60.
    text_scale_ = std::clamp(scale, 0.5, 3.0);
    name_label_->set_font_size(static_cast<int>(std::lround(NAME_FONT_SIZE * text_scale_)));
    message_label_->set_font_size(static_cast<int>(std::lround(MESSAGE_FONT_SIZE * text_scale_)));
    // The box grows half as fast as the text: the picture above keeps most of the screen.
    max_height = BASE_MAX_HEIGHT * (0.5 + 0.5 * text_scale_);
    name_box_->set_position({96, -40 * text_scale_});
    if (!is_moving())
        place(is_open());
}

void Textbox::set_high_contrast(bool on) {
    high_contrast_ = on;
    message_label_->set_theme_type_variation(on ? "HighContrastText" : "");
    name_label_->set_theme_type_variation(on ? "HighContrastName" : "");
    queue_redraw();
}

void Textbox::set_waiting(bool waiting) {
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    if (waiting)
        set_process(true);
    queue_redraw();
}

// The mark waits for both the reveal and the slide to end, so it never shows over unfinished text
// or a moving box.
bool Textbox::is_continue_mark_shown() const {
    return waiting_ && !line_playing_ && is_open() && !is_moving() && is_visible_in_tree();
}

void Textbox::set_button_lit(const std::string& name, bool lit) {
    auto it = std::find(lit_buttons_.begin(), lit_buttons_.end(), name);
    // Returns when the button is already in the wanted state. This keeps each name in the list at
    // most once, so a single erase is enough to unlight it.
    if (lit == (it != lit_buttons_.end()))
        return;
    if (lit)
        lit_buttons_.push_back(name);
    else
        lit_buttons_.erase(it);
    queue_redraw();
}

bool Textbox::is_button_lit(const std::string& name) const {
    return std::find(lit_buttons_.begin(), lit_buttons_.end(), name) != lit_buttons_.end();
}

void Textbox::on_draw_over(eng::Canvas& canvas) {
    const eng::Color amber{1.0, 0.812, 0.451, 1.0};
    for (const std::string& name : lit_buttons_)
        if (const eng::Button* b = get_button(name); b && b->is_visible()) {
            // The rectangle is relative to the button row, so the row's own position is added to
            // reach the box's coordinates.
            const eng::Rect2 r = b->get_rect();
            canvas.fill_rect({{buttons_->get_position().x + r.position.x + 12,
                               buttons_->get_position().y + r.position.y + r.size.y - 6},
                              {r.size.x - 24, 4}},
                             amber);
        }
    if (is_continue_mark_shown()) {
        // A small downward mark at the end of the message area while the story waits, breathing with
        // the edge (the same live item, so the waiting screen is not built again).
        canvas.get_list().set_live_alpha(glow_pulse_);
        const eng::Rect2 area = message_label_->get_rect();
        const double w = 28 * text_scale_;
        const eng::Vector2 at{area.position.x + area.size.x - w, area.position.y + area.size.y - w * 0.2};
        // Builds the triangle from eight bars, each narrower and shifted by half of what it loses,
        // so they stay centred. At scale 1 the first is 28 wide and the fifth 14 wide, starting 7
        // further right.
        for (int row = 0; row < 8; ++row) {
            const double t = row / 8.0;
            canvas.fill_rect({{at.x + w * t / 2, at.y + w * 0.7 * t}, {w * (1 - t), w * 0.7 / 8}}, amber);
        }
        canvas.get_list().set_live_alpha(nullptr);
    }
    if (!name_box_->is_visible())
        return;
    // The name box's edge in the speaker's own colour.
    eng::StyleBox accent = name_box_->get_theme_stylebox("panel");
    // This is drawn over the name box, so a filled background would cover the name.
    accent.bg = {0, 0, 0, 0};
    // The edge belongs to this control's drawing, not to the name box, so it takes over that box's
    // alpha to fade together with it.
    accent.border = {color_.r, color_.g, color_.b, name_box_->get_modulate().a};
    accent.border_width = std::max(accent.border_width, NAME_ACCENT_WIDTH);
    canvas.style_box(name_box_->get_rect(), accent);
}
