/*
 * Holds the map and, over it, an overlay for the HUD, night prompt, tutorials, views, panels and
 * fade. The order of the overlay's children is their order of drawing, and the fade must stay
 * last, so added screens are moved to just below it. Home and club open through fade: at black the
 * view joins the overlay and cover_map switches the map off; their closed signals bring the map
 * back. Event panels open without a fade and only mark the map as covered. Whenever the map
 * returns, focus_for_keys gives keyboard players a starting point.
 */
#include "MainGame/MainGame.h"

#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenHost.h"
#include "MainGame/Club2/ClubView.h"
#include "MainGame/LocationControl/LocationBaseControl.h"
#include "MainGame/MCRoom/HomeView.h"
#include "MainGame/MCRoom/PreMCRoomOnNight.h"
#include "MainGame/MapLayout.h"
#include "MainGame/MapViewport.h"
#include "MainGame/Mission/MissionPanel.h"
#include "MainGame/Mission/support_panel.h"
#include "MainGame/PreNight.h"
#include "MainGame/Tutorial/Tutorial.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Interaction.h"
#include "SimLogic/Events/Mission.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/core/CallbackTweener.h"
#include "engine/core/PropertyTweener.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Gui.h"

#include <algorithm>
#include <vector>

MainGame::MainGame(const ScreenContext& context, const MapLayout& layout)
    : CanvasLayer("MainGame", 0), context_(context) {
    Sim& sim = *context.sim;
    map_viewport_ = add_child(
        std::make_unique<MapViewport>(sim, context.save, layout,
                                      MapViewport::Views{[this] { show_home(); }, [this] { show_club(); },
                                                         [this](Event& e) { open_panel(e); }}));
    overlay_ = create_child<eng::Control>("Overlay");
    overlay_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    overlay_->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    pre_night_ = overlay_->add_child(std::make_unique<PreNight>(sim, *this));
    // The tutorials open over the HUD they explain, below the views and the fade.
    tutorial_ = overlay_->add_child(std::make_unique<Tutorial>(sim));
    fade_ = overlay_->create_child<eng::ColorRect>("Fade", eng::Color{0, 0, 0, 1});
    fade_->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    // The rectangle itself is opaque black; only its modulate alpha is animated, from this zero.
    fade_->set_modulate({1, 1, 1, 0});
    fade_->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    fade_->hide();
    connect(sim.time().time_passed, [this](int64_t) { refresh_interactions(); });
    if (context.save)
        connect(context.save->loaded, [this] { pre_night_->sync(); });
    if (context.main) {
        connect(context.main->screen_entered, [this](const std::string& s) {
            if (s == "Map")
                on_map_entered();
        });
        // A first entry and a return to the map screen need the same work, so both signals lead to
        // it.
        connect(context.main->screen_reentered, [this](const std::string& s) {
            if (s == "Map")
                on_map_entered();
        });
    }
}

MainGame::~MainGame() = default;

void MainGame::bind_methods(eng::MethodTable& t) {
    // The shell shows the home after a subplot's event.
    t.bind<&MainGame::show_home>("show_home");
    t.bind<&MainGame::show_club>("show_club");
}

// Takes ownership of the new HUD and destroys the old one. A null ui just removes what is there.
void MainGame::set_main_ui(std::unique_ptr<eng::Control> ui) {
    if (main_ui_)
        overlay_->remove_child(main_ui_);
    main_ui_ = nullptr;
    if (!ui)
        return;
    ui->set_name("MainUI");
    main_ui_ = overlay_->add_child(std::move(ui));
    // Above the map, below the night prompt, the views and the fade.
    overlay_->move_child(main_ui_, 0);
}

// The interactions are refreshed first. If a deferred event starts, the focus is left alone, since
// the story takes over.
void MainGame::on_map_entered() {
    refresh_interactions();
    // An automatic event that came due while a story played starts now.
    if (context_.sim->event().start_deferred_auto_event())
        return;
    focus_for_keys();
}

void MainGame::focus_for_keys() {
    // Keyboard and gamepad players start from the prompt, a view's own button, or the first place.
    eng::Gui* gui = overlay_->get_gui();
    // A focus owner that is still visible keeps the focus; one inside a hidden screen counts as
    // none and is replaced.
    if (!gui || (gui->get_focus_owner() && gui->get_focus_owner()->is_visible_in_tree()))
        return;
    if (PreMCRoomOnNight* prompt = pre_night_->get_prompt(); prompt && pre_night_->is_visible()) {
        prompt->get_button()->grab_focus();
        return;
    }
    if (!is_map_shown())
        return;
    // The first control that is visible and enterable wins, in the order of the map's list.
    for (LocationBaseControl* c : map_viewport_->get_location_controls())
        if (c->is_visible() && !c->get_name_button()->is_disabled()) {
            c->get_name_button()->grab_focus();
            return;
        }
}

// Walks the whole event tree with a stack. The order of visits differs from the child order, which
// does not matter because each interaction is updated by itself.
void MainGame::refresh_interactions() {
    std::vector<eng::Node*> pending{&context_.sim->event()};
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->get_children().begin(), node->get_children().end());
        if (auto* interaction = dynamic_cast<Interaction*>(node)) {
            interaction->update_visibility();
            interaction->update_triggerability();
        }
    }
}

bool MainGame::is_fading() const {
    return fade_tween_ && fade_tween_->is_running();
}

// Runs four steps in sequence: darken for half of FADE_SECONDS, call at_black, lighten for the
// other half, then hide. Changes made in at_black are therefore not seen happening. A new fade
// kills the one before it, so two never animate the rectangle at once.
void MainGame::fade(std::function<void()> at_black) {
    if (fade_tween_)
        fade_tween_->kill();
    fade_->show();
    // Catches pointer input for the length of the fade; the last step gives it back.
    fade_->set_mouse_filter(eng::Control::MouseFilter::STOP);
    fade_tween_ = create_tween();
    fade_tween_->tween_property(fade_, "modulate", eng::Color{1, 1, 1, 1}, FADE_SECONDS / 2);
    fade_tween_->tween_callback([at_black = std::move(at_black)] {
        if (at_black)
            at_black();
    });
    fade_tween_->tween_property(fade_, "modulate", eng::Color{1, 1, 1, 0}, FADE_SECONDS / 2);
    fade_tween_->tween_callback([this] {
        fade_->hide();
        fade_->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    });
}

// Counts the covers instead of keeping a flag: with two panels open, closing one leaves 1 and the
// map stays covered. The count does not go below zero.
void MainGame::blur_map(bool blurred) {
    blurs_ = std::max(0, blurs_ + (blurred ? 1 : -1));
    map_viewport_->set_covered(blurs_ > 0);
}

// Only missions and supports have a panel; other events return without touching the map. The panel
// gets its event before it enters the tree.
void MainGame::open_panel(Event& event) {
    std::unique_ptr<PanelPopup> panel;
    if (auto* mission = dynamic_cast<Mission*>(&event)) {
        auto p = std::make_unique<MissionPanel>(*context_.sim);
        p->set_mission(*mission);
        panel = std::move(p);
    } else if (event.type == Event::SUPPORT) {
        auto p = std::make_unique<support_panel>(*context_.sim);
        p->set_mission(event);
        panel = std::move(p);
    } else {
        return;
    }
    // add_child puts the panel last, over the fade. With HUD, prompt, tutorials, fade and panel
    // there are five children, so count - 2 is index 3 and the fade moves to 4.
    PanelPopup* shown = overlay_->add_child(std::move(panel));
    // Below the fade, above the HUD and the prompt.
    overlay_->move_child(shown, overlay_->get_child_count() - 2);
    // Paired with the blur_map(false) in the closed handler, which keeps the count balanced.
    blur_map(true);
    connect(shown->closed, [this] {
        blur_map(false);
        focus_for_keys();
    });
}

bool MainGame::is_map_shown() const {
    return map_viewport_->is_visible() && map_viewport_->is_input_enabled();
}

void MainGame::cover_map(bool covered) {
    map_viewport_->set_visible(!covered);
    map_viewport_->set_input_enabled(!covered);
}

// Makes the view for the room that next_home names, or keeps the present one if its scene path is
// the same. A view still held in kept_home_ is destroyed at once; one already in the overlay is
// queued to be freed instead.
void MainGame::instantiate_home() {
    Home& home = context_.sim->home();
    const std::string path = home.get_next_home_path();
    if (home_ && home_->get_scene_path() == path)
        return;
    // A view of another room goes first.
    if (kept_home_)
        kept_home_.reset();
    else if (home_)
        home_->queue_free();
    auto view = std::make_unique<HomeView>(*context_.sim, home.next_home, path);
    connect(view->closed, [this] { on_home_closed(); });
    kept_home_ = std::move(view);
    // home_ only points at the view. It stays valid when ownership moves from kept_home_ to the
    // overlay.
    home_ = static_cast<HomeView*>(kept_home_.get());
}

void MainGame::show_home_then(std::function<void()> at_black) {
    instantiate_home();
    // Must follow instantiate_home, which reads next_home; the choice of another room thus holds
    // for one showing.
    context_.sim->home().next_home = Home::DEFAULT_HOME;
    // The view waits in kept_home_ until black. If it is already in the overlay, kept_home_ is
    // empty and the view is only moved below the fade.
    fade([this, at_black = std::move(at_black)] {
        if (kept_home_)
            overlay_->add_child(std::move(kept_home_));
        overlay_->move_child(home_, static_cast<int>(overlay_->get_child_count()) - 2);
        cover_map(true);
        if (at_black)
            at_black();
    });
}

void MainGame::on_home_closed() {
    if (home_ && !kept_home_) {
        // It goes at the frame's end: its focus goes now, so the map's can be given.
        if (eng::Gui* gui = overlay_->get_gui(); gui && home_->is_ancestor_of(gui->get_focus_owner()))
            gui->set_focus(nullptr);
        // Freed later because closed is emitted from the view's own code, which is still running
        // here.
        home_->queue_free();
    }
    // Destroys a view that was made but had not yet entered the overlay; otherwise it is already
    // empty.
    kept_home_.reset();
    home_ = nullptr;
    cover_map(false);
    focus_for_keys();
}

// The club view is made on the first showing, at black, and reused on later ones, unlike the home,
// which is made anew after each closing.
void MainGame::show_club() {
    fade([this] {
        if (!club_) {
            auto view = std::make_unique<ClubView>(*context_.sim);
            connect(view->closed, [this] { on_club_closed(); });
            club_kept_ = std::move(view);
            club_ = static_cast<ClubView*>(club_kept_.get());
        }
        if (club_kept_)
            overlay_->add_child(std::move(club_kept_));
        overlay_->move_child(club_, static_cast<int>(overlay_->get_child_count()) - 2);
        cover_map(true);
    });
}

void MainGame::on_club_closed() {
    // Takes the view out of the overlay but keeps ownership, so club_ stays valid for the next
    // showing.
    if (club_ && !club_kept_)
        club_kept_ = overlay_->remove_child(club_);
    cover_map(false);
    focus_for_keys();
}
