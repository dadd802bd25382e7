#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

class Album;
namespace eng {
class Image;
}
class CGLoader;
class EventButton;
class EventGrid;
namespace eng {
class BoxContainer;
class Button;
} // namespace eng

// The gallery of story events marked for it: filter buttons (All, one per romanceable character that
// a listed event involves, Other), the Album and Replay modes and the grid of event buttons. A button is
// enabled once its event was seen in any playthrough (the persistent store). Album mode opens the
// event's pictures over whatever screen is current; Replay mode plays the event's story again on the
// visual novel, after its pre-replay setup, which runs only as checked result calls of the condition
// language: a setup that does not check is a message and no replay.
// A full-screen page: a menu hosts it and hears `closed` from its Back button.
class Gallery : public eng::Control {
    ENG_CLASS(Gallery, eng::Control)
public:
    static constexpr int MODE_ALBUM = 0;
    static constexpr int MODE_REPLAY = 1;
    // Buttons that play the opening animation, one after the other.
    static constexpr int OPENING_BUTTONS = 13;
    static constexpr double OPENING_STEP = 0.05;

    explicit Gallery(const ScreenContext& context);
    ~Gallery() override;

    // "All", "Other" or a character's node name.
    void filter(const std::string& character);
    const std::string& get_filter() const { return filter_; }
    // Every button's enabled state again from the store.
    void refresh();
    void set_mode(int mode);
    int get_mode() const { return mode; }
    // What a press on the button does in the current mode (nothing while it is disabled).
    void pick(EventButton& button);
    // The album of the event, open over the screen; nullptr when the event has no story.
    Album* open_album(const std::string& event_name);
    // Scrolls to the top and plays the buttons' opening.
    void play_opening();

    // Pictures come from this catalogue (the game's when none is given).
    void set_cg_loader(const CGLoader* cgs) { cgs_ = cgs; }
    const std::vector<std::unique_ptr<EventButton>>& get_event_buttons() const { return buttons_; }
    EventButton* find_button(const std::string& event_name) const;
    EventGrid* get_grid() const { return grid_; }
    eng::Button* get_filter_button(const std::string& name) const;
    eng::Button* get_back_button() const { return back_; }
    Album* get_album() const;

    int mode = MODE_ALBUM;

    eng::Signal<> closed;
    // A replay started: a menu around the gallery closes.
    eng::Signal<std::string> replay_started;
    eng::Signal<> posters_requested;

protected:
    void on_ready() override;
    void on_visibility_changed() override;

private:
    void build();
    eng::Button* add_filter_button(const std::string& name, const std::string& text);
    void replay(EventButton& button);
    bool seen(const std::string& event_name) const;
    void tell(const std::string& key, const std::string& why);

    ScreenContext context_;
    const CGLoader* cgs_ = nullptr;
    std::vector<std::unique_ptr<EventButton>> buttons_;
    std::string filter_ = "All";
    eng::BoxContainer* filters_;
    eng::Button* album_mode_;
    eng::Button* replay_mode_;
    eng::Button* back_;
    EventGrid* grid_;
    bool built_ = false;
    // The filter buttons' icons: their textures live while these do.
    std::vector<std::shared_ptr<const eng::Image>> icons_;
};
