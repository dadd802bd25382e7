/*
 * Builds HUD buttons from a Kind entry and ties whether they can be seen and pressed to a flag in
 * the scene tree's metadata. Entering the tree and the update_with_events group call both end in
 * refresh(), which reads the flag again. A press ends in open_panel(), which makes the panel
 * through the kind's function pointer and hands it to the HUD.
 */
#include "MainGame/MainUI/MapPanelButton.h"

#include "MainGame/Controls/PanelPopup.h"
#include "MainGame/MainPlans/MainPlans.h"
#include "MainGame/MainUI/HudIcons.h"
#include "MainGame/RecordBook/RecordBook.h"
#include "engine/core/SceneTree.h"

const MapPanelButton::Kind MapPanelButton::MAIN_PLANS{
    "MainPlansButton", "enable_main_plans", "plans", "Plans",
    [](Sim& sim) -> std::unique_ptr<PanelPopup> { return std::make_unique<MainPlans>(sim); }};
const MapPanelButton::Kind MapPanelButton::RECORD_BOOK{
    "RecordBookButton", "enable_record_book", "record_book", "Record Book",
    [](Sim& sim) -> std::unique_ptr<PanelPopup> { return std::make_unique<RecordBook>(sim); }};

MapPanelButton::MapPanelButton(const ScreenContext& context, const Kind& kind, eng::Control& hud)
    : MapButtonPC(kind.node_name), context_(context), kind_(kind), hud_(hud) {
    add_to_group("update_with_events");
    set_texture(HudIcons::icon(kind.icon));
    set_label_text(kind.label);
    set_auto_translate(true);
    set_visible(false);
    set_disabled(true);
    connect(pressed, [this] { open_panel(); });
}

void MapPanelButton::bind_methods(eng::MethodTable& t) {
    t.bind<&MapPanelButton::update_with_events>("update_with_events");
}

void MapPanelButton::update_with_events() {
    refresh();
}

void MapPanelButton::on_enter_tree() {
    MapButtonPC::on_enter_tree();
    refresh();
}

void MapPanelButton::refresh() {
    eng::SceneTree* tree = get_tree();
    // Outside the tree, or while the flag has no value, the button counts as locked.
    const bool enabled = tree && tree->get_meta(kind_.flag, false).truthy();
    set_visible(enabled);
    set_disabled(!enabled);
}

PanelPopup* MapPanelButton::get_panel() const {
    return static_cast<PanelPopup*>(panel_.get());
}

void MapPanelButton::open_panel() {
    // One at a time: a second press while it is open changes nothing.
    if (!context_.sim || get_panel())
        return;
    // The HUD owns the panel. The reference kept here is what the next press tests through
    // get_panel().
    panel_ = eng::ObjectRef(hud_.add_child(kind_.make(*context_.sim)));
}
