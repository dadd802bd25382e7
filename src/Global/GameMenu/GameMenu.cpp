/*
 * Runs the in-game menu as four states: OFF, OPENING, ON and CLOSING. open and close start tweens
 * whose final callbacks call set_on and set_off, and a toggle during a transition calls these
 * directly to finish it at once. Every change of state kills the running sequence_ first, so a
 * stale callback cannot switch the state later. The blurred picture and the panel sit on separate
 * layers that set_opacity fades together.
 */
#include "Global/GameMenu/GameMenu.h"

#include "Global/GameMenu/BlurStage.h"
#include "Global/GameMenu/GameMenuControl.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenHost.h"
#include "engine/core/MethodTweener.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Gui.h"

GameMenu::GameMenu(const ScreenContext& context) : CanvasLayer("GameMenu", LAYER), context_(context) {
    // The picture goes one layer above the menu's own and the controls one above that, so the blur
    // stays behind the glass and the panel.
    blur_ = create_child<BlurStage>("BlurStage", LAYER + 1);
    front_ = create_child<eng::CanvasLayer>("Front", LAYER + 2);
    root_ = front_->create_child<eng::Control>("Root");
    root_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    // The game behind is frozen: nothing under the menu takes the pointer.
    root_->set_mouse_filter(eng::Control::MouseFilter::STOP);
    // Night blue glass over the blurred game.
    glass_ = root_->create_child<eng::ColorRect>("Glass", eng::Color{0.059, 0.102, 0.18, 0.6});
    glass_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    glass_->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    panel_ = root_->create_child<GameMenuControl>(*this);
    panel_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    connect(panel_->try_close, [this] { try_close(); });
    // The save manager is optional; with one, a load closes the menu.
    if (context_.save)
        connect(context_.save->loading, [this] { try_close(); });
    set_process_unhandled_input(true);
    set_shown(false);
}

GameMenu::~GameMenu() = default;

void GameMenu::bind_methods(eng::MethodTable& t) {
    t.bind<&GameMenu::try_toggle>("try_toggle");
    t.bind<&GameMenu::is_blocked>("is_blocked");
    t.bind<&GameMenu::try_close>("try_close");
}

void GameMenu::on_ready() {
    // The focus is watched through the tree's Gui, so outside a tree there is nothing to connect
    // to.
    if (eng::Gui* gui = is_inside_tree() ? eng::Gui::of(get_tree()) : nullptr)
        connect(gui->focus_changed, [this](eng::Control* focused) { keep_focus(focused); });
}

bool GameMenu::is_blocked() const {
    // Without a main screen the menu counts as blocked.
    return !context_.main || context_.main->is_game_menu_blocked();
}

void GameMenu::set_shown(bool shown) {
    set_visible(shown);
    // Processing is switched along with visibility, so a hidden menu is disabled as well.
    set_process_mode(shown ? ProcessMode::INHERIT : ProcessMode::DISABLED);
}

void GameMenu::set_opacity(double opacity) {
    // Remembered as the starting point of the next fade.
    opacity_ = opacity;
    blur_->set_opacity(opacity);
    // The root carries the glass and the panel, so one modulate fades both.
    root_->set_modulate({1, 1, 1, opacity});
}

std::shared_ptr<eng::Tween> GameMenu::fade(double to, double seconds, eng::Easing::Trans trans,
                                           eng::Easing::Ease ease) {
    // The tween is returned so that the caller can append what happens at the end of the fade.
    std::shared_ptr<eng::Tween> tween = create_tween();
    tween->tween_method([this](const eng::Variant& v) { set_opacity(v.as_real()); }, opacity_, to, seconds)
        .set_trans(trans)
        .set_ease(ease);
    return tween;
}

void GameMenu::open() {
    set_shown(true);
    set_opacity(1);
    panel_->show();
    // A closing sequence still running would end in set_off and hide the menu just opened.
    if (sequence_)
        sequence_->kill();
    // The panel fades in; the menu counts as on once it is whole.
    if (panel_fade_)
        panel_fade_->kill();
    panel_->set_modulate({1, 1, 1, 1});
    sequence_ = create_tween();
    sequence_
        ->tween_method(
            [this](const eng::Variant& v) {
                panel_->set_modulate({1, 1, 1, v.as_real()});
            },
            1.0, 1.0, OPEN_SECONDS)
        .set_trans(eng::Easing::Trans::CUBIC)
        .set_ease(eng::Easing::Ease::IN);
    sequence_->tween_callback([this] { set_on(); });
    // A picture taken in the frame the menu went off would still show the menu: keep the last one.
    const bool fresh = !is_inside_tree() || get_tree()->get_frame() != off_frame_ || !screenshot_;
    if (fresh && context_.save)
        screenshot_ = context_.save->take_screen_picture();
    // The blur stage and the panel share one picture, which stays null if none was ever taken.
    blur_->blur(screenshot_, BLUR_SECONDS);
    panel_->opened(screenshot_);
    panel_->focus_tab(FIRST_PAGE);
    // The state is set before the signal, so listeners already find the menu opening.
    state_ = State::OPENING;
    opening.emit();
}

void GameMenu::close() {
    // The menu has to stay visible and processing while it fades; set_off hides it at the end.
    set_shown(true);
    if (sequence_)
        sequence_->kill();
    // Starts from the current opacity, and its end, not that of the panel's fade, turns the menu
    // off.
    sequence_ = fade(0, CLOSE_SECONDS, eng::Easing::Trans::SINE, eng::Easing::Ease::OUT);
    sequence_->tween_callback([this] { set_off(); });
    state_ = State::CLOSING;
    if (panel_fade_)
        panel_fade_->kill();
    panel_fade_ = create_tween();
    // The panel has its own fade on top of the root's, starting from its present alpha, so closing
    // early causes no jump.
    panel_fade_
        ->tween_method(
            [this](const eng::Variant& v) {
                panel_->set_modulate({1, 1, 1, v.as_real()});
            },
            panel_->get_modulate().a, 0.0, CLOSE_SECONDS)
        .set_trans(eng::Easing::Trans::CUBIC)
        .set_ease(eng::Easing::Ease::IN);
    closing.emit();
}

void GameMenu::set_on() {
    // Reached from the sequence's end or from a toggle during opening; in the second case the kill
    // keeps set_on from running twice.
    if (sequence_)
        sequence_->kill();
    set_shown(true);
    set_opacity(1);
    panel_->set_modulate({1, 1, 1, 1});
    state_ = State::ON;
    opened.emit();
}

void GameMenu::set_off() {
    // Looping over the members' addresses lets reset clear the members themselves.
    for (auto* tween : {&sequence_, &panel_fade_})
        if (*tween) {
            (*tween)->kill();
            tween->reset();
        }
    set_opacity(0);
    panel_->closed();
    panel_->hide();
    blur_->reset();
    if (is_inside_tree()) {
        // open compares this frame number to decide whether a new screen picture may be taken.
        off_frame_ = get_tree()->get_frame();
        eng::Gui* gui = eng::Gui::of(get_tree());
        // Focus is dropped just when it lies inside the menu, so that no hidden control keeps it;
        // focus elsewhere is left alone.
        if (eng::Control* focused = gui->get_focus_owner(); focused && root_->is_ancestor_of(focused))
            gui->set_focus(nullptr);
    }
    set_shown(false);
    state_ = State::OFF;
    closed.emit();
}

bool GameMenu::try_toggle(bool has_input_event) {
    // A block stops opening and the jump to ON, but never closing, so the menu cannot get stuck
    // open.
    const bool blocked = is_blocked();
    bool taken = true;
    switch (state_) {
    case State::OFF:
        if (blocked)
            taken = false;
        else
            open();
        break;
    case State::OPENING:
        if (blocked)
            taken = false;
        else
            set_on();
        break;
    case State::CLOSING:
        set_off();
        break;
    case State::ON:
        close();
        break;
    }
    // True needs both an action taken and an input event behind it, which tells the caller to mark
    // that event handled.
    return taken && has_input_event;
}

void GameMenu::try_close() {
    // Unlike try_toggle, this turns an opening menu back and does nothing when it is off. A second
    // call during the fade ends it at once.
    switch (state_) {
    case State::OPENING:
    case State::ON:
        close();
        break;
    case State::CLOSING:
        set_off();
        break;
    case State::OFF:
        break;
    }
}

void GameMenu::keep_focus(eng::Control* focused) {
    // While the menu is opening or on, focus landing outside its root is sent back to the last
    // tab. Cleared focus is left alone, as is any change while the menu closes.
    if (state_ == State::OFF || state_ == State::CLOSING || !focused || root_->is_ancestor_of(focused))
        return;
    panel_->focus_tab(panel_->last_menu_index);
}

void GameMenu::on_unhandled_input(eng::InputEvent& event) {
    // The state is tested first, so cancel can close the menu but never open it. try_toggle comes
    // last because it acts as soon as it is called.
    if (state_ != State::OFF && event.is_action_pressed("ui_cancel") && try_toggle(true))
        event.set_handled();
}
