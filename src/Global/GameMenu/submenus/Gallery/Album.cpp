/*
 * Shows the pictures of one story event, one at a time, under a layer of controls that can fade
 * away. set_prefix looks the event up and fill builds cg_set from it; after that the arrows, the
 * accept key, clicks and the thumbnail strip all change the picture through show_entry. The holder
 * picture_ keeps the loaded picture, and on_draw paints its texture. With a mouse the controls
 * fade out after an idle time counted in on_process and return on pointer input; on a touch screen
 * a tap in the middle switches them.
 */
#include "Global/GameMenu/submenus/Gallery/Album.h"

#include "Data/FileLoader/FileLoader.h"
#include "Global/GameMenu/submenus/Gallery/CGList.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "VN/CGLoader.h"
#include "VN/CGRectTo.h"
#include "engine/core/Console.h"
#include "engine/core/Easing.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr double EDGE = 48;
constexpr double ARROW_WIDTH = 120;
constexpr double STRIP_HEIGHT = 200;
constexpr double CLOSE_WIDTH = 240;
constexpr double ROW = 80;

// Anchors (left, top, right, bottom) and offsets in the control's parent.
void place(eng::Control& c, const double (&anchors)[4], const double (&offsets)[4]) {
    // The loop index is cast to a Side, so both arrays must keep to the order of that enum.
    for (int side = 0; side < 4; ++side) {
        c.set_anchor(static_cast<eng::Control::Side>(side), anchors[side]);
        c.set_offset(static_cast<eng::Control::Side>(side), offsets[side]);
    }
}

} // namespace

Album::Album(Story* story, const CGLoader& cgs, bool touch_screen)
    : Popup("Album"), story_(story), cgs_(cgs), touch_screen_(touch_screen) {
    set_theme_type_variation("AlbumPanel");
    set_modal(true);
    set_focus_mode(FocusMode::ALL);
    picture_ = create_child<CGRectTo>();
    picture_->set_mouse_filter(MouseFilter::IGNORE);
    controls_ = create_child<eng::Control>("Controls");
    controls_->set_mouse_filter(MouseFilter::PASS);
    indicator_ = controls_->create_child<eng::Label>("Indicator");
    indicator_->set_theme_type_variation("Heading");
    place(*indicator_, {0, 0, 1, 0}, {0, EDGE, 0, EDGE + ROW});
    indicator_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    empty_ = controls_->create_child<eng::Label>("Empty", "Album-Empty");
    empty_->set_auto_translate(true);
    place(*empty_, {0, 0.5, 1, 0.5}, {0, -ROW / 2, 0, ROW / 2});
    empty_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    empty_->hide();
    auto button = [this](const char* name, const char* text) {
        auto* b = controls_->create_child<eng::Button>(name, text);
        // The arrows are no words to translate.
        b->set_auto_translate(std::string_view(text).find('-') != std::string_view::npos);
        // Buttons without focus cannot take the keyboard away from the album or its strip.
        b->set_focus_mode(FocusMode::NONE);
        return b;
    };
    previous_ = button("Previous", "‹");
    // Both side anchors sit on the left edge and both others at half height, so the offsets alone
    // give the box: x from 48 to 168, and 80 above to 80 below the middle.
    place(*previous_, {0, 0.5, 0, 0.5}, {EDGE, -ROW, EDGE + ARROW_WIDTH, ROW});
    next_ = button("Next", "›");
    for (eng::Button* arrow : {previous_, next_})
        arrow->set_theme_type_variation("AlbumArrow");
    place(*next_, {1, 0.5, 1, 0.5}, {-EDGE - ARROW_WIDTH, -ROW, -EDGE, ROW});
    close_ = button("Close", "Album-Close");
    place(*close_, {1, 0, 1, 0}, {-EDGE - CLOSE_WIDTH, EDGE, -EDGE, EDGE + ROW});
    cg_list_ = controls_->create_child<CGList>(cgs.get_loader(), touch_screen);
    // On a touch screen the strip begins 160 higher, which makes it 344 high instead of 184.
    place(*cg_list_, {0, 1, 1, 1}, {EDGE, -STRIP_HEIGHT - (touch_screen ? 160 : 0), -EDGE, -16});
    connect(previous_->pressed, [this] { previous(); });
    connect(next_->pressed, [this] { next(); });
    connect(close_->pressed, [this] { cancel(); });
    // A selection of the entry already shown is dropped, so it is not loaded again. After a failed
    // load shown_kind_ is NONE, and picking the same entry tries once more.
    connect(cg_list_->cg_selected, [this](int index, const std::string&) {
        if (index != cg_index || shown_kind_ == Kind::NONE)
            show_entry(index);
    });
    set_process(true);
    set_process_input(true);
}

Album::~Album() = default;

void Album::open() {
    eng::Gui* gui = get_gui();
    // Without a Gui there is no viewport to ask, and a fixed size stands in.
    popup(gui ? gui->get_viewport() : eng::Rect2{{0, 0}, {2560, 1440}});
    // An empty album has no thumbnail to select, so it takes the focus itself.
    if (cg_set.empty())
        grab_focus();
    else
        cg_list_->select(cg_index);
    show_controls();
}

// The album gives itself up for deletion here, so it serves for one showing and its pointer must
// not be kept for another.
void Album::cancel() {
    close();
    picture_->forget();
    queue_free();
}

// The shared pointer stays in a local variable so that the event lives while fill reads it.
// Without a story or an event of that name, fill gets nullptr and the album is empty.
void Album::set_prefix(const std::string& event_name) {
    std::shared_ptr<const FFEvent> event = story_ ? story_->get_event(event_name) : nullptr;
    fill(event_name, event.get());
}

void Album::fill(const std::string& event_name, const FFEvent* event) {
    prefix_ = event_name;
    cg_set.clear();
    cg_list_->clear();
    std::vector<std::pair<std::string, std::string>> all;
    if (event)
        for (const std::string& name : event->get_cgs())
            if (cgs_.has(name))
                all.emplace_back(name, cgs_.get_path(name));
    // Pictures named after the event come first: for an event e1 with e1_a and bg, only e1_a is
    // listed. If no name begins that way, all the event's pictures that the loader knows are
    // taken.
    for (const auto& entry : all)
        if (entry.first.starts_with(event_name))
            cg_set.push_back(entry);
    if (cg_set.empty())
        cg_set = std::move(all);
    for (const auto& [name, path] : cg_set)
        cg_list_->add_cg(name, path, kind_of(name) == Kind::VIDEO);
    empty_->set_visible(cg_set.empty());
    cg_index = 0;
    // Called for an empty set too, where it clears the old picture and writes 0/0.
    show_entry(0);
    cg_list_->update_visible_btns();
}

Album::Kind Album::kind_of(const std::string& name) const {
    if (!cgs_.has(name))
        return Kind::NONE;
    // A frame set is recognised by its directory before the file type is asked, and what is
    // neither frames nor video counts as a picture.
    if (!cgs_.get_frames_dir(name).empty())
        return Kind::FRAMES;
    return FileLoader::classify(cgs_.get_path(name)) == FileLoader::Kind::VIDEO ? Kind::VIDEO : Kind::PICTURE;
}

std::string Album::get_indicator_text() const {
    // Without this case an empty set would read 1/0, because the shown number is the index plus
    // one.
    if (cg_set.empty())
        return "0/0";
    return fmt::format("{}/{}", cg_index + 1, cg_set.size());
}

void Album::show_entry(int index) {
    if (cg_set.empty()) {
        shown_kind_ = Kind::NONE;
        picture_->forget();
        indicator_->set_text(get_indicator_text());
        queue_redraw();
        return;
    }
    // The empty set has to be dealt with before this line: its upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    cg_index = std::clamp(index, 0, static_cast<int>(cg_set.size()) - 1);
    const std::string& name = cg_set[static_cast<size_t>(cg_index)].first;
    std::string message;
    std::shared_ptr<eng::Resource> cg = cgs_.load(name, message);
    if (cg) {
        shown_kind_ = kind_of(name);
        // One kind at a time: the holder clears the other two.
        picture_->show_cg(std::move(cg), name);
    } else {
        // A failed load keeps cg_index, so the indicator still counts and the arrows lead on past
        // the entry.
        eng::Console::print_error("[Album] " + message);
        shown_kind_ = Kind::NONE;
        picture_->forget();
    }
    indicator_->set_text(get_indicator_text());
    previous_->set_disabled(cg_index == 0);
    next_->set_disabled(cg_index + 1 >= static_cast<int>(cg_set.size()));
    // When the album is filled before it is on screen, the selection is left to open.
    if (is_visible_in_tree())
        cg_list_->select(cg_index);
    queue_redraw();
}

void Album::previous() {
    if (cg_index > 0)
        show_entry(cg_index - 1);
}

void Album::next() {
    if (cg_index + 1 < static_cast<int>(cg_set.size()))
        show_entry(cg_index + 1);
}

void Album::on_draw(eng::Canvas& canvas) {
    Popup::on_draw(canvas);
    eng::TextureRef texture = picture_->get_texture();
    if (!texture)
        return;
    // The whole picture, as large as the screen lets it be.
    const double w = texture->get_width(), h = texture->get_height();
    // The smaller ratio makes both sides fit: a 1920 by 1080 picture on 2560 by 1600 has ratios
    // 1.33 and 1.48, so it is drawn 2560 by 1440 with 80 free above and below.
    const double scale = std::min(get_size().x / w, get_size().y / h);
    const eng::Vector2 size{w * scale, h * scale};
    canvas.texture(texture, {(get_size() - size) / 2, size});
}

void Album::on_gui_input(eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    if (event.is_action_pressed("ui_accept")) {
        next();
        event.set_handled();
        return;
    }
    const bool click =
        (event.get_kind() == Kind::MOUSE_BUTTON && event.get_button() == eng::InputEvent::LEFT) ||
        event.get_kind() == Kind::TOUCH;
    // The release is ignored, so one click counts once.
    if (!click || !event.is_pressed())
        return;
    event.set_handled();
    if (!touch_screen_) {
        next();
        return;
    }
    // On a width of 2400, a tap left of 800 goes back, one right of 1600 goes on, and one between
    // them switches the controls.
    const double x = event_position(event).x;
    if (x < get_size().x / 3) {
        previous();
    } else if (x > get_size().x * 2 / 3) {
        next();
    } else if (controls_hidden_) {
        show_controls();
    } else {
        fade_controls(0, HIDE_SECONDS);
        // Set as the fade starts, so a second tap during the fade already brings the controls
        // back.
        controls_hidden_ = true;
    }
}

void Album::on_input(eng::InputEvent& event) {
    // While a fade-in runs, further pointer events are skipped; otherwise each mouse movement
    // would kill the fade and start it again.
    if (!touch_screen_ && event.is_pointer() && is_open() && !is_showing)
        show_controls();
}

void Album::show_controls() {
    controls_hidden_ = false;
    // Restarts the idle time even when the controls are fully visible and need no fade.
    hide_in_ = HIDE_DELAY;
    if (controls_->get_modulate().a < 1) {
        is_showing = true;
        fade_controls(1, SHOW_SECONDS);
    }
}

void Album::set_controls_alpha(double alpha) {
    controls_->set_modulate({1, 1, 1, alpha});
}

// Starts from the present alpha, so turning round halfway does not jump, and kills the old tween
// so that two do not set the alpha at once.
void Album::fade_controls(double to, double seconds) {
    if (fade_)
        fade_->kill();
    fade_ = create_tween();
    fade_
        ->tween_method([this](const eng::Variant& v) { set_controls_alpha(v.as_real()); },
                       controls_->get_modulate().a, to, seconds)
        .set_trans(eng::Easing::Trans::CIRC)
        .set_ease(eng::Easing::Ease::OUT);
    // Queued behind the fade, so on_input listens again once the controls are there.
    fade_->tween_callback([this] { is_showing = false; });
}

void Album::on_process(double delta) {
    // Frame sets and videos change every frame.
    if (picture_->is_animating())
        queue_redraw();
    // Once the time has run out, hide_in_ stays at or below 0 until show_controls resets it, so
    // the fade-out starts only once.
    if (touch_screen_ || hide_in_ <= 0)
        return;
    hide_in_ -= delta;
    if (hide_in_ <= 0) {
        controls_hidden_ = true;
        fade_controls(0, HIDE_SECONDS);
    }
}
