#pragma once

#include "VN/VideoPreloader.h"
#include "engine/ui/CanvasLayer.h"

#include <functional>
#include <string>
#include <vector>

class EventControl;
class NodeBox;
class Sim;
class Story;

namespace eng {
class Button;
class CheckButton;
class Control;
class Label;
class LineEdit;
} // namespace eng

// The simulation debug panel of debug builds, over every screen, shown and hidden by "open_debugger"
// (F1): the player's resources (MCInfo), the clock (TimeControl) and its button (PassTime), the story
// event playing (CurrentEventControl, with EndEvent), the automatic-event queue (EventQueue), the list of
// every event (EventDebug: EventControl rows, filtered by a search text and HideSeen, with "%d %s" of
// those shown), the command buttons, the missing-picture check and the visual novel's video pool. It reads
// and drives the simulation through its own operations and holds nothing the game depends on; its texts are
// rebuilt once after a change, only while it is shown.
class GameControl : public eng::CanvasLayer {
    ENG_CLASS(GameControl, eng::CanvasLayer)
public:
    static constexpr int LAYER = 100;
    static constexpr const char* TIME_TEXT =
        "{weekday_name}-{dayperiod_name}\r\nWeek: {total_week}, Weekday: {weekday}, Dayperiod: "
        "{dayperiod}\r\nTotal Period: {total_period}\r\nTotal Fweek: {fweek}\r\nTotal Fday: {fday}";

    struct Services {
        Sim& sim;
        Story& story;
        // A message of the notifier (text, persistent).
        std::function<void(const std::string&, bool)> message;
        // The persistent store: an event's "seen".
        std::function<void(const std::string& event, bool seen)> set_seen;
        // The visual novel's picture pool once its screen is made (nullptr before).
        std::function<VideoPreloader*()> video_pool;
    };

    explicit GameControl(Services services);
    ~GameControl() override;
    static void bind_methods(eng::MethodTable& t);

    // The display refresh of the simulation (group update_with_sim).
    void update_with_sim() { changed_ = true; }
    // Rebuilds the texts now (the frame does it while shown).
    void refresh();

    // A displayed text by control name: MCInfo, TimeControl, CurrentEventControl, EventQueue, EventCount,
    // MissingImages, VideoPool.
    std::string get_text(const std::string& control) const;
    eng::Button* get_button(const std::string& name) const;
    eng::LineEdit* get_search() const { return search_; }
    eng::CheckButton* get_hide_seen() const { return hide_seen_; }
    // The event rows shown now.
    std::vector<EventControl*> get_shown_events() const;

protected:
    void on_enter_tree() override;
    void on_process(double delta) override;
    void on_input(eng::InputEvent& event) override;

private:
    eng::Button* add_command(const char* name, std::function<void()> action);
    void populate_characters();
    void detect_missing_images();
    void watch_video_pool();
    void show_video_pool(const VideoPreloader::Pool& videos);
    void set_all_seen(bool seen, double chance);

    Services services_;
    eng::Control* panel_;
    eng::Label* mc_info_;
    eng::Label* time_;
    eng::Button* pass_time_;
    eng::Label* current_event_;
    eng::Button* end_event_;
    eng::Label* queue_;
    eng::LineEdit* search_;
    eng::CheckButton* hide_seen_;
    NodeBox* events_;
    eng::Label* missing_images_;
    eng::Label* video_pool_;
    eng::Control* commands_;
    std::string playing_;
    bool changed_ = true;
    bool video_pool_watched_ = false;
};
