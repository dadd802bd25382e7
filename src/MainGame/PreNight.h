#pragma once

#include "engine/ui/Control.h"

#include <cstdint>

class MainGame;
class PreMCRoomOnNight;
class Sim;

// Shows the night prompt from the moment the day's last period begins until the player presses it;
// the press fades to the home view, which is made ready as the prompt appears.
class PreNight : public eng::Control {
    ENG_CLASS(PreNight, eng::Control)
public:
    PreNight(Sim& sim, MainGame& main_game);

    PreMCRoomOnNight* get_prompt() const { return prompt_; }
    // After a load: the prompt shows exactly when the loaded time is the night.
    void sync();

private:
    void on_time_passed(int64_t periods_passed);
    void on_prompt_pressed();
    void dismiss();

    Sim& sim_;
    MainGame& main_game_;
    eng::Control* centre_;
    PreMCRoomOnNight* prompt_ = nullptr;
};
