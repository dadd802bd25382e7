#pragma once

#include "engine/ui/Control.h"

#include <memory>

namespace eng {
class Image;
}
class FileSystemView;
class GameMenu;
class SaveInfoPopup;

// The save/load page: the save browser; a save's card opens the popup with its details, the new-save
// card writes a new save into the next free slot with the picture of the game taken when the menu
// opened.
class SaveLoad : public eng::Control {
    ENG_CLASS(SaveLoad, eng::Control)
public:
    static constexpr int animated_button_count = 12;

    explicit SaveLoad(GameMenu& menu);

    void set_screenshot(std::shared_ptr<const eng::Image> screenshot) { screenshot_ = std::move(screenshot); }
    // Writes a new save in the first free slot of the save folder; 0 on success.
    int new_save();
    FileSystemView* get_view() const { return view_; }
    SaveInfoPopup* get_popup() const { return popup_; }

private:
    GameMenu& menu_;
    FileSystemView* view_ = nullptr;
    SaveInfoPopup* popup_ = nullptr;
    std::shared_ptr<const eng::Image> screenshot_;
};
