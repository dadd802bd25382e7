#pragma once

#include "MainMenu/SaveButtons.h"
#include "engine/ui/Popup.h"

#include <string>

class SaveInfo;
class Save;
class ScreenHost;

// The popup over the save browser for one file: its details and its save buttons. It closes on a click
// on its background, after a delete or an overwrite, and when a save starts loading.
class SaveInfoPopup : public eng::Popup {
    ENG_CLASS(SaveInfoPopup, eng::Popup)
public:
    SaveInfoPopup(Save& save, ScreenHost* host, SaveButtons::Picture picture);

    void open_for(const std::string& fn, bool damaged);
    SaveInfo* get_info() const { return info_; }
    SaveButtons* get_buttons() const { return buttons_; }

private:
    SaveInfo* info_;
    SaveButtons* buttons_;
};
