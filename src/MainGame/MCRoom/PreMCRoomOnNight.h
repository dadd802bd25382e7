#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/PanelContainer.h"

namespace eng {
class Button;
}

// The night prompt over the map: the night has come, and one button takes the player home.
class PreMCRoomOnNight : public eng::PanelContainer {
    ENG_CLASS(PreMCRoomOnNight, eng::PanelContainer)
public:
    PreMCRoomOnNight();

    eng::Signal<> pressed;
    eng::Button* get_button() const { return button_; }

protected:
    void on_ready() override;

private:
    eng::Button* button_;
};
