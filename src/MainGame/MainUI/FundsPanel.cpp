/*
 * Keeps one label in step with the simulation's funds. The two group calls and entering the tree
 * all end in refresh(), which reads the amount anew, so no copy is kept here that could go stale.
 */
#include "MainGame/MainUI/FundsPanel.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/MainUI/HudIcons.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

FundsPanel::FundsPanel(const ScreenContext& context) : PanelContainer("Funds"), context_(context) {
    set_theme_type_variation("HudPanel");
    // Both groups bear the names of methods bound in bind_methods(), and the two have to stay in
    // step.
    add_to_group("update_with_funds");
    add_to_group("update_on_start");
    set_mouse_filter(MouseFilter::IGNORE);
    auto* box = create_child<eng::BoxContainer>("Box", false);
    box->set_mouse_filter(MouseFilter::IGNORE);
    auto* icon = box->create_child<PictureRect>("Icon");
    icon->set_custom_minimum_size({64, 64});
    icon->set_picture(HudIcons::icon("funds"));
    label_ = box->create_child<eng::Label>("Value");
    label_->set_theme_type_variation("HudValue");
    label_->set_v_size_flags(SIZE_SHRINK_CENTER);
    label_->set_mouse_filter(MouseFilter::IGNORE);
}

void FundsPanel::bind_methods(eng::MethodTable& t) {
    t.bind<&FundsPanel::update_with_funds>("update_with_funds");
    t.bind<&FundsPanel::update_on_start>("update_on_start");
}

void FundsPanel::update_with_funds() {
    refresh();
}

void FundsPanel::update_on_start() {
    refresh();
}

void FundsPanel::on_enter_tree() {
    PanelContainer::on_enter_tree();
    refresh();
}

void FundsPanel::refresh() {
    // The sign comes from the number itself, so -50 reads "$-50". Without a simulation the label
    // keeps its text.
    if (context_.sim)
        label_->set_text(fmt::format("${}", context_.sim->funds().funds));
}
