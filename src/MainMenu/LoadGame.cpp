/*
 * Puts a save browser and a details panel side by side and selects in the panel whichever save is
 * pressed in the browser.
 */
#include "MainMenu/LoadGame.h"

#include "Global/SaveManager/FileSystemView/FileSystemView.h"
#include "Global/SaveManager/FileSystemView/SavedGameButton.h"
#include "MainMenu/SaveInfoPanel.h"
#include "engine/ui/BoxContainer.h"

LoadGame::LoadGame(Save& save, ScreenHost* host) : SubMenu("LoadGame", "Load Game") {
    auto* row = get_content()->create_child<eng::BoxContainer>("Row", false);
    row->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    row->set_mouse_filter(MouseFilter::IGNORE);
    view_ = row->create_child<FileSystemView>(save);
    view_->set_h_size_flags(SIZE_EXPAND_FILL);
    view_->set_can_new_save(false);
    info_panel_ = row->create_child<SaveInfoPanel>(save, host);
    info_panel_->set_custom_minimum_size({PANEL_WIDTH, 0});
    connect(view_->save_pressed, [this](SavedGameButton* button) { info_panel_->select(button->get_fn()); });
}

void LoadGame::on_visibility_changed() {
    SubMenu::on_visibility_changed();
    // The page outlives its closing, so without this the next opening would still show the old
    // selection. The in-tree test also catches a hidden parent.
    if (!is_visible_in_tree())
        info_panel_->unselect();
}
