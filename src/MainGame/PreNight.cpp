/*
 * Watches the simulation's time and raises a prompt when the day's last period is reached. While
 * the prompt is up the map is blurred and the home view is instantiated; a press asks the main
 * game to show the home and passes dismiss() as the follow-up. The pointer prompt_ doubles as the
 * state: non-null means a prompt is up.
 */
#include "MainGame/PreNight.h"

#include "MainGame/MCRoom/PreMCRoomOnNight.h"
#include "MainGame/MainGame.h"
#include "MainGame/MapViewport.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/Time/Time.h"
#include "engine/ui/CenterContainer.h"

PreNight::PreNight(Sim& sim, MainGame& main_game) : Control("PreNight"), sim_(sim), main_game_(main_game) {
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    set_mouse_filter(MouseFilter::IGNORE);
    hide();
    centre_ = create_child<eng::CenterContainer>("Centre");
    centre_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    centre_->set_mouse_filter(MouseFilter::IGNORE);
    connect(sim.time().time_passed, [this](int64_t n) { on_time_passed(n); });
    // Covers construction during the night. It may call blur_map() and instantiate_home() at once,
    // so the main game must be ready for both by then.
    on_time_passed(1);
}

void PreNight::on_time_passed(int64_t periods_passed) {
    // The prompt_ test keeps repeated calls in the same night from stacking a second prompt.
    if (periods_passed == 0 || sim_.time().dayperiod() != Time::get_last_period() || prompt_)
        return;
    show();
    prompt_ = centre_->create_child<PreMCRoomOnNight>();
    connect(
        prompt_->pressed, [this] { on_prompt_pressed(); }, true);
    main_game_.blur_map(true);
    main_game_.instantiate_home();
}

void PreNight::on_prompt_pressed() {
    main_game_.show_home_then([this] { dismiss(); });
}

void PreNight::dismiss() {
    hide();
    if (prompt_)
        prompt_->queue_free();
    // Clearing the pointer is what lets the next night create a new prompt.
    prompt_ = nullptr;
    main_game_.blur_map(false);
}

void PreNight::sync() {
    // Passing 1 gets past the zero check above; a prompt that is already up is kept.
    if (sim_.time().dayperiod() == Time::get_last_period())
        on_time_passed(1);
    else if (prompt_)
        dismiss();
}
