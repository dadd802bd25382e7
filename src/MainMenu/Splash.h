#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <string>

// The splash over the first main menu: shows its text for a while, then announces closing and goes.
class Splash : public eng::Node {
    ENG_CLASS(Splash, eng::Node)
public:
    static constexpr const char* SCENE_PATH = "res://scenes/splash.scene";
    static constexpr double SHOW_TIME = 2.0;
    static constexpr const char* TEXT = "Lantrens";

    Splash() : Node("Splash") {}
    static void bind_methods(eng::MethodTable& t);

    void show_text();
    bool is_showing_text() const { return showing_; }

    eng::Signal<> closing;

private:
    void close();

    bool showing_ = false;
};
