#include "MainGame/MainUI/MapPanelButton.h"

#include "MainGame/MainUI/HudIcons.h"
#include "MainGame/MainUI/NotYet.h"
#include "engine/core/SceneTree.h"

MapPanelButton::MapPanelButton(const ScreenContext& context, const Kind& kind)
    : MapButtonPC(kind.node_name), context_(context), kind_(kind) {
    add_to_group("update_with_events");
    set_texture(HudIcons::icon(kind.icon));
    set_label_text(kind.label);
    set_auto_translate(true);
    set_visible(false);
    set_disabled(true);
    connect(pressed, [this] { NotYet::tell(context_, kind_.panel); });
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
    const bool enabled = tree && tree->get_meta(kind_.flag, false).truthy();
    set_visible(enabled);
    set_disabled(!enabled);
}
