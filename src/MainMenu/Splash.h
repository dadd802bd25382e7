#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <string>

// The splash over the first main menu: the game's name on the night blue, faded in, shown for a while;
// then it announces closing and goes.
class Splash : public eng::Control {
    ENG_CLASS(Splash, eng::Control)
public:
    static constexpr const char* SCENE_PATH = "res://scenes/splash.scene";
    static constexpr double SHOW_TIME = 2.0;
    static constexpr double FADE_IN_TIME = 0.6;
    static constexpr const char* TEXT = "Lantrens";
    static constexpr const char* SUBTITLE = "a harbour city of lanterns";

    Splash();
    static void bind_methods(eng::MethodTable& t);

    void show_text();
    bool is_showing_text() const { return showing_; }

    eng::Signal<> closing;

protected:
    void on_draw(eng::Canvas& canvas) override;

private:
    void close();

    bool showing_ = false;
};
