#pragma once

#include "engine/core/Node.h"

namespace eng {
class Window;
}

// Pauses the whole game while the window has lost the input focus; what runs while paused keeps running.
class Pasuer : public eng::Node {
    ENG_CLASS(Pasuer, eng::Node)
public:
    explicit Pasuer(eng::Window& window);

protected:
    void on_ready() override;

private:
    eng::Window& window_;
};
