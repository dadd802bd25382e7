#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>

namespace eng {
class Tween;
}

class IndicatorItem;

// The drawing layer of the background loader: a panel ("Panel", fully transparent at first) holding the
// progress label ("Progress") and the spinner ("Spinner"). All animations run on the tree clock.
class LoadingIndicator : public eng::Node {
    ENG_CLASS(LoadingIndicator, eng::Node)
public:
    static constexpr double SHOW_TIME = 0.3;
    static constexpr double SPIN_TIME = 0.6;
    static constexpr double HIDE_TIME = 0.6;

    LoadingIndicator();

    // The panel fades in from where it stands; the spinner turns 0 to 360 degrees every SPIN_TIME until
    // the indicator is hidden.
    void play_show();
    // The panel fades out; the spinner stops once it is transparent.
    void play_hide();
    void set_progress_text(const std::string& text);
    bool is_shown() const { return shown_; }

    IndicatorItem* get_panel() const { return panel_; }
    IndicatorItem* get_progress() const { return progress_; }
    IndicatorItem* get_spinner() const { return spinner_; }

private:
    void fade_to(double alpha, double seconds);
    void stop_spinner();

    IndicatorItem* panel_;
    IndicatorItem* progress_;
    IndicatorItem* spinner_;
    std::shared_ptr<eng::Tween> fade_;
    std::shared_ptr<eng::Tween> spin_;
    bool shown_ = false;
};
