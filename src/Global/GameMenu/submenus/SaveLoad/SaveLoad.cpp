/*
 * Joins the save browser, the details popup and the save service. A pressed card leads to the
 * popup and the new-save card to new_save(); both use the screenshot set from outside. Without a
 * save service in the menu's context the page stays empty, and its view and popup remain null.
 */
#include "Global/GameMenu/submenus/SaveLoad/SaveLoad.h"

#include "Global/GameMenu/GameMenu.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveInfo.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveInfoPopup.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/SaveManager/FileSystemView/FileSystemView.h"
#include "Global/SaveManager/FileSystemView/SavedGameButton.h"
#include "Global/SaveManager/SaveManager.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/SimGame/Sim.h"
#include "VN/CGLoader.h"
#include "engine/gfx/Image.h"
#include "engine/io/IniFile.h"

SaveLoad::SaveLoad(GameMenu& menu) : Control("SaveLoad"), menu_(menu) {
    Save* save = menu.get_context().save;
    if (!save)
        return;
    view_ = create_child<FileSystemView>(*save);
    view_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    view_->animated_button_count = animated_button_count;
    view_->set_loader(menu.get_context().loader);
    // The popup gets a function rather than the image, because the screenshot is set after
    // construction and may be replaced later.
    popup_ = create_child<SaveInfoPopup>(*save, menu.get_context().main, [this] { return screenshot_; });
    if (const Sim* sim = menu.get_context().sim) {
        std::vector<SaveInfo::Character> characters;
        // Children that are no Character are skipped. One without a chibi gets an empty path,
        // which shows its entry without a picture.
        for (eng::Node* node : sim->character().get_children())
            if (const auto* character = dynamic_cast<const Character*>(node))
                characters.push_back(
                    {character->get_name(), character->chibi.empty()
                                                ? std::string()
                                                : CGLoader::global().get_path(character->chibi)});
        popup_->get_info()->set_characters(characters, menu.get_context().loader);
    }
    connect(view_->save_pressed, [this](SavedGameButton* button) {
        // The summary is consulted only for a named button; for others the popup decides by
        // reading the file itself.
        popup_->open_for(button->get_fn(), button->is_named() && button->get_summary().damaged);
    });
    connect(view_->new_save_pressed, [this] { new_save(); });
    // Read again whenever visibility changes, so a setting changed meanwhile counts the next time
    // the page is shown.
    connect(visibility_changed, [this] {
        if (GameSettings* settings = menu_.get_context().settings)
            view_->reduce_animation = settings->get_setting("ReduceAnimation").truthy();
    });
}

int SaveLoad::new_save() {
    Save* save = menu_.get_context().save;
    if (!save)
        return eng::ERR_UNAVAILABLE;
    // Without a screenshot the picture is null and the save is still written.
    std::shared_ptr<eng::Image> picture =
        screenshot_ ? screenshot_->resized_lanczos(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT) : nullptr;
    eng::IniFile file = save->new_save();
    return save->save(save->new_save_path(Save::get_save_dir()), picture.get(), file);
}
