#pragma once

#include "Global/ScreenContext.h"
#include "engine/ui/CanvasLayer.h"

#include <functional>
#include <memory>
#include <string>

class ClubView;
class Event;
class HomeView;
class MapLayout;
class MapViewport;
class PreNight;
class Tutorial;
namespace eng {
class ColorRect;
class Control;
class Tween;
} // namespace eng

// The map screen's content, made once and kept: the city map (MapViewport) on its layer, and above it
// the HUD, the night prompt and the home and club views, which replace the map through a short black
// fade. It owns nothing of the game's state: the simulation says what the map shows and the turn's
// refresh tells it when that changed. On each entry of the map it refreshes the characters'
// interactions and lets a queued automatic event start, now that no story plays.
class MainGame : public eng::CanvasLayer {
    ENG_CLASS(MainGame, eng::CanvasLayer)
public:
    static constexpr double FADE_SECONDS = 0.5;

    MainGame(const ScreenContext& context, const MapLayout& layout);
    ~MainGame() override;
    static void bind_methods(eng::MethodTable& t);

    // The HUD, made by its own part; it stands above the map and below the views.
    void set_main_ui(std::unique_ptr<eng::Control> ui);
    eng::Control* get_main_ui() const { return main_ui_; }

    // Makes the home view of the Home node's next scene unless the one made is of that scene.
    void instantiate_home();
    void show_home() { show_home_then({}); }
    // at_black runs, too, when the fade has covered the screen.
    void show_home_then(std::function<void()> at_black);
    void show_club();
    // A mission's or a support's panel over the blurred map, under the map root.
    void open_panel(Event& event);
    // The map blurs under each panel or prompt over it, until the last is gone.
    void blur_map(bool blurred);
    // A black fade over everything of the map: out, at_black, back in.
    void fade(std::function<void()> at_black);
    bool is_fading() const;

    MapViewport* get_map_viewport() const { return map_viewport_; }
    HomeView* get_home() const { return home_; }
    ClubView* get_club() const { return club_; }
    PreNight* get_pre_night() const { return pre_night_; }
    Tutorial* get_tutorial() const { return tutorial_; }
    bool is_map_shown() const;

    // The characters' interactions as their panels offer them, refreshed from the city's state.
    void refresh_interactions();

private:
    void on_home_closed();
    void on_club_closed();
    void cover_map(bool covered);
    void on_map_entered();
    void focus_for_keys();

    ScreenContext context_;
    MapViewport* map_viewport_;
    eng::Control* overlay_;
    eng::Control* main_ui_ = nullptr;
    PreNight* pre_night_ = nullptr;
    Tutorial* tutorial_ = nullptr;
    HomeView* home_ = nullptr;
    ClubView* club_ = nullptr;
    // The home view made ahead and not yet shown.
    std::unique_ptr<eng::Node> kept_home_;
    // The club view while it is not shown.
    std::unique_ptr<eng::Node> club_kept_;
    eng::ColorRect* fade_;
    std::shared_ptr<eng::Tween> fade_tween_;
    int blurs_ = 0;
};
