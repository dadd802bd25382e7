#pragma once

#include "MainMenu/SubMenu.h"

class FileSystemView;
class Save;
class SaveInfoPanel;
class ScreenHost;

// The main menu's load page: the save browser without its new-save card, and beside it the details of
// the save last pressed (SaveInfoPanel) with its Delete and Load buttons. The page is made once with
// the menu and kept hidden between openings.
class LoadGame : public SubMenu {
    ENG_CLASS(LoadGame, SubMenu)
public:
    static constexpr double PANEL_WIDTH = 1240;

    LoadGame(Save& save, ScreenHost* host);

    FileSystemView* get_view() const { return view_; }
    SaveInfoPanel* get_info_panel() const { return info_panel_; }

protected:
    void on_visibility_changed() override;

private:
    FileSystemView* view_;
    SaveInfoPanel* info_panel_;
};
