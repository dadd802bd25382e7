/*
 * Shows the club's fame as text, level and progress bar, read afresh from the simulation on each
 * refresh(). The group calls, the deferred call from on_ready() and the change to visible all lead
 * to that one method, which also decides from the tree's "enable_fame" meta whether the panel is
 * opaque. Hiding is done by alpha alone, so the panel stays in the layout.
 */
#include "MainGame/MainUI/Fame.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/MainUI/HudIcons.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

#include <fmt/format.h>

Fame::Fame(const ScreenContext& context) : PanelContainer("Fame"), context_(context) {
    set_theme_type_variation("HudPanel");
    // Each group shares its name with a method bound in bind_methods(); renaming one means
    // renaming the other.
    add_to_group("update_with_club");
    add_to_group("update_with_events");
    set_mouse_filter(MouseFilter::IGNORE);
    set_modulate({1, 1, 1, 0});
    auto* box = create_child<eng::BoxContainer>("Box", false);
    box->set_mouse_filter(MouseFilter::IGNORE);
    auto* icon = box->create_child<PictureRect>("Icon");
    icon->set_custom_minimum_size({64, 64});
    icon->set_picture(HudIcons::icon("fame"));
    auto* column = box->create_child<eng::BoxContainer>("Column", true);
    column->set_mouse_filter(MouseFilter::IGNORE);
    auto* labels = column->create_child<eng::BoxContainer>("Labels", false);
    labels->set_mouse_filter(MouseFilter::IGNORE);
    level_ = labels->create_child<eng::Label>("Lvl");
    level_->set_theme_type_variation("HudCaption");
    value_ = labels->create_child<eng::Label>("Value");
    value_->set_theme_type_variation("HudValue");
    value_->set_h_size_flags(SIZE_EXPAND_FILL);
    value_->set_horizontal_alignment(eng::Label::HAlign::RIGHT);
    bar_ = column->create_child<eng::ProgressBar>("ProgressBar");
    bar_->set_show_percentage(false);
    bar_->set_custom_minimum_size({240, 16});
    // The labels and the bar let the pointer through, as they keep their place even while
    // transparent.
    for (eng::Control* c : std::initializer_list<eng::Control*>{level_, value_, bar_})
        c->set_mouse_filter(MouseFilter::IGNORE);
}

void Fame::bind_methods(eng::MethodTable& t) {
    t.bind<&Fame::update_with_club>("update_with_club");
    t.bind<&Fame::update_with_events>("update_with_events");
}

void Fame::update_with_club() {
    refresh();
}

void Fame::update_with_events() {
    refresh();
}

void Fame::on_ready() {
    // The flags are set by the refresh that runs as the screen is entered, after the HUD is made.
    eng::ObjectRef self(this);
    // The panel may be freed before the deferred call runs; the reference then yields null and the
    // refresh is skipped.
    get_tree()->call_deferred([self] {
        if (auto* fame = static_cast<Fame*>(self.get()))
            fame->refresh();
    });
}

void Fame::on_visibility_changed() {
    PanelContainer::on_visibility_changed();
    if (is_visible())
        refresh();
}

void Fame::refresh() {
    eng::SceneTree* tree = get_tree();
    // Outside a tree the meta cannot be read, so fame counts as not enabled.
    const bool enabled = tree && tree->get_meta("enable_fame", false).truthy();
    set_modulate({1, 1, 1, enabled ? 1.0 : 0.0});
    if (!context_.sim)
        return;
    const Club& club = context_.sim->club();
    const int64_t base = club.get_fame_base(club.level);
    value_->set_text(fmt::format("{}/{}", club.fame, base));
    level_->set_text(fmt::format("Lvl.{}", club.level));
    // The range comes before the value, so that the value is set against the current level's base:
    // fame 30 of 100 fills 30%.
    bar_->set_min(0);
    bar_->set_max(static_cast<double>(base));
    bar_->set_value(static_cast<double>(club.fame));
}
