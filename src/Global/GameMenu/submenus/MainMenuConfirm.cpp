/*
 * Builds the confirm layout and ties its Yes button to yes(), which asks the host for the main
 * menu before it emits confirmed; without a host it only emits.
 */
#include "Global/GameMenu/submenus/MainMenuConfirm.h"

#include "Global/GameMenu/submenus/ConfirmPage.h"
#include "Global/ScreenHost.h"
#include "engine/ui/Button.h"

MainMenuConfirm::MainMenuConfirm(ScreenHost* host) : Control("MainMenuConfirm"), host_(host) {
    ConfirmPage::build(*this, "GameMenu-MainMenuConfirm", nullptr, nullptr);
    connect(ConfirmPage::yes_button(*this)->pressed, [this] { yes(); });
}

void MainMenuConfirm::yes() {
    if (host_)
        host_->return_to_main_menu();
    confirmed.emit();
}
