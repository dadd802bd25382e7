/*
 * Stacks the details of a save over its buttons and closes itself when the buttons have acted or a
 * load begins. open_for() fills both parts for a file before it shows the popup.
 */
#include "Global/GameMenu/submenus/SaveLoad/SaveInfoPopup.h"

#include "Global/GameMenu/submenus/SaveLoad/SaveInfo.h"
#include "Global/SaveManager/SaveManager.h"
#include "engine/ui/BoxContainer.h"

SaveInfoPopup::SaveInfoPopup(Save& save, ScreenHost* host, SaveButtons::Picture picture)
    : Popup("SaveInfoPopup") {
    auto* column = create_child<eng::BoxContainer>("Column", true);
    info_ = column->create_child<SaveInfo>(save);
    info_->set_custom_minimum_size({1280, 820});
    buttons_ = column->create_child<SaveButtons>(save, host, std::move(picture));
    connect(buttons_->acted, [this] { close(); });
    connect(save.loading, [this] { close(); });
}

void SaveInfoPopup::open_for(const std::string& fn, bool damaged) {
    info_->select(fn);
    // select() has to run first, since it reads the fields whose damaged flag is used here. Either
    // source is enough to mark the file as damaged.
    buttons_->set_fn(fn, damaged || info_->get_fields().damaged);
    // Centred at the size its details take (the characters the save knows).
    popup_centered();
}
