#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>
#include <vector>

class CGLoader;
class PictureRect;
class PosterButton;
namespace eng {
class Button;
class CheckButton;
class GridContainer;
class Popup;
} // namespace eng

// The poster screen: a grid of the game's posters, SetAsPoster (the chosen one goes with the main menu,
// kept across runs), ViewInFullscreen (a click hides it again), the RandomPoster toggle (a random poster
// with the main menu at each start; SetAsPoster waits while it is on), All and Back. A full-screen page:
// a menu hosts it and hears `closed` from Back.
class PostersScreen : public eng::Control {
    ENG_CLASS(PostersScreen, eng::Control)
public:
    static constexpr const char* SECTION = "Poster";
    static constexpr const char* RANDOM_KEY = "use_random_poster";
    static constexpr int COLUMNS = 3;

    explicit PostersScreen(const ScreenContext& context, const CGLoader* cgs = nullptr);

    void select(int index);
    int get_selected() const { return selected_; }
    void set_as_poster();
    void view_in_fullscreen();
    void set_random(bool random);
    bool is_random() const;

    const std::vector<PosterButton*>& get_buttons() const { return buttons_; }
    eng::Button* get_set_button() const { return set_; }
    eng::Button* get_view_button() const { return view_; }
    eng::CheckButton* get_random_toggle() const { return random_; }
    eng::Popup* get_fullscreen() const { return fullscreen_; }
    eng::Button* get_back_button() const { return back_; }

    eng::Signal<> closed;

protected:
    void on_visibility_changed() override;

private:
    void update_buttons();

    ScreenContext context_;
    std::vector<PosterButton*> buttons_;
    int selected_ = -1;
    eng::GridContainer* grid_;
    eng::Button* set_;
    eng::Button* view_;
    eng::CheckButton* random_;
    eng::Button* back_;
    eng::Popup* fullscreen_;
    PictureRect* picture_;
};
