/*
 * Covers the menu with a title while start-up runs, swallows the input meant for it, then fades
 * out and frees itself. show_text moves it from waiting to showing, and close moves it from either
 * state to closing, which is final. A key, a click and the timer all end in close, where
 * is_closing lets just the first call through. Input that dismisses during the wait is remembered
 * and acted on by show_text.
 */
#include "MainMenu/Splash.h"

#include "engine/core/Easing.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/SceneTreeTimer.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Label.h"

#include <utility>

namespace {

constexpr eng::Color NIGHT{0.035, 0.06, 0.11, 1};

} // namespace

Splash::Splash(bool touch_screen, bool skip) : Control("Splash"), skip_(skip) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // It covers the main menu while it loads: nothing under it takes the pointer.
    set_mouse_filter(MouseFilter::STOP);
    set_process_input(true);
    auto* center = create_child<eng::CenterContainer>("Center");
    center->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    center->set_mouse_filter(MouseFilter::IGNORE);
    auto* column = center->create_child<eng::BoxContainer>("Column", true);
    auto* title = column->create_child<eng::Label>("Title", TEXT);
    title->set_theme_type_variation("Heading");
    title->set_font_size(128);
    title->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    auto* subtitle = column->create_child<eng::Label>("Subtitle", SUBTITLE);
    subtitle->set_theme_type_variation("Caption");
    subtitle->set_auto_translate(true);
    subtitle->set_font_size(40);
    subtitle->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    // The texts start transparent and keep their place in the layout; show_text finds them by the
    // paths Center/Column and Skip, so the names given here must match.
    column->set_modulate({1, 1, 1, 0});
    auto* skip_label = create_child<eng::Label>("Skip", touch_screen ? SKIP_TOUCH : SKIP_KEYS);
    skip_label->set_theme_type_variation("Caption");
    skip_label->set_auto_translate(true);
    skip_label->set_font_size(32);
    skip_label->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    skip_label->set_anchors_and_offsets_preset(Preset::BOTTOM_WIDE);
    skip_label->set_offset(TOP, -160);
    skip_label->set_offset(BOTTOM, -96);
    skip_label->set_mouse_filter(MouseFilter::IGNORE);
    skip_label->set_modulate({1, 1, 1, 0});
}

void Splash::bind_methods(eng::MethodTable& t) {
    t.bind<&Splash::show_text>("show_text");
    t.bind<&Splash::close>("close");
}

void Splash::show_text() {
    // Outside the tree this returns before showing_ is set, so a later call still works.
    if (showing_ || is_closing || !is_inside_tree())
        return;
    showing_ = true;
    if (skip_ || dismissed_early_) {
        close();
        return;
    }
    std::shared_ptr<eng::Tween> tween = create_tween();
    // Both parts fade in together; without this the skip line would wait for the title.
    tween->set_parallel(true);
    for (const char* path : {"Center/Column", "Skip"})
        if (eng::Node* part = get_node(path))
            tween->tween_property(part, "modulate", eng::Color{1, 1, 1, 1}, FADE_IN_TIME)
                .set_trans(eng::Easing::Trans::CUBIC)
                .set_ease(eng::Easing::Ease::OUT);
    // Paused with the game, so an unfocused window keeps the splash up.
    connect(
        get_tree()->create_timer(SHOW_TIME, false)->timeout, [this] { close(); }, true);
}

bool Splash::dismisses(const eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    switch (event.get_kind()) {
    case Kind::KEY:
        if (event.is_echo())
            return false;
        // A press only arms the key, and the release dismisses. With two keys held, the first
        // release returns true and clears the flag, so the second returns false. A release whose
        // press was not seen here does nothing.
        if (event.is_pressed()) {
            key_down_ = true;
            return false;
        }
        return std::exchange(key_down_, false);
    case Kind::MOUSE_BUTTON:
        return event.is_pressed() && event.get_button() == eng::InputEvent::LEFT;
    case Kind::TOUCH:
    case Kind::GAMEPAD_BUTTON:
        return event.is_pressed();
    default:
        return false;
    }
}

// A key with no ui_ action counts as a service key, even one bound to nothing, so it passes on to
// other nodes yet can still dismiss the splash.
bool Splash::is_service_key(const eng::InputEvent& event) {
    if (event.get_kind() != eng::InputEvent::Kind::KEY)
        return false;
    for (const std::string& action : event.get_bound_actions())
        if (action.starts_with("ui_"))
            return false;
    return true;
}

void Splash::on_input(eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    if (is_closing || event.get_kind() == Kind::MOUSE_MOTION || event.get_kind() == Kind::MOUSE_WHEEL ||
        event.get_kind() == Kind::TOUCH_DRAG)
        return;
    // The screenshot and full-screen keys do their own work whenever they come.
    if (event.is_action("screenshot") || event.is_action("toggle_fullscreen"))
        return;
    // Called for its effect on key_down_ too, so it must run once for each event, also before the
    // text shows.
    const bool dismissed = dismisses(event);
    // Dismissed while the menu is not wired yet: the splash goes once it is (show_text).
    if (dismissed && !showing_)
        dismissed_early_ = true;
    const bool closes = showing_ && dismissed;
    // Until the splash goes nothing reaches the menu below it; the services' own keys (quick save and
    // load, the debug keys) still reach them.
    if (!is_service_key(event))
        event.set_handled();
    if (closes)
        close();
}

void Splash::on_draw(eng::Canvas& canvas) {
    canvas.fill_rect({{0, 0}, get_size()}, NIGHT);
}

void Splash::close() {
    if (is_closing)
        return;
    // Set before closing is emitted, so a handler that calls close again returns at once.
    is_closing = true;
    showing_ = false;
    set_process_input(false);
    set_mouse_filter(MouseFilter::IGNORE);
    closing.emit();
    if (!is_inside_tree()) {
        queue_free();
        return;
    }
    std::shared_ptr<eng::Tween> tween = create_tween();
    tween->tween_property(this, "modulate", eng::Color{1, 1, 1, 0}, HIDE_TIME)
        .set_trans(eng::Easing::Trans::SINE)
        .set_ease(eng::Easing::Ease::OUT);
    // The node must live until the fade ends, so it is freed from the tween's last step.
    tween->tween_callback([this] { queue_free(); });
}
