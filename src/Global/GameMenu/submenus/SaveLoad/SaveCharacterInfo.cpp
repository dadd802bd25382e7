/*
 * Pairs a fixed-size picture with a translated caption. It loads nothing itself: it keeps the
 * path, and its owner matches that path and hands the image to set_picture.
 */
#include "Global/GameMenu/submenus/SaveLoad/SaveCharacterInfo.h"

#include "Global/GameMenu/PictureRect.h"
#include "engine/ui/Label.h"

// The node's name is the character, which SaveInfo::select uses as the section to look up.
SaveCharacterInfo::SaveCharacterInfo(const std::string& character, std::string picture_path)
    : BoxContainer(character, true), picture_path_(std::move(picture_path)) {
    picture_ = create_child<PictureRect>("Picture");
    picture_->set_custom_minimum_size({PICTURE_SIZE, PICTURE_SIZE});
    // The display name is the character's translation.
    label_ = create_child<eng::Label>("Name", character + ":name");
    label_->set_auto_translate(true);
    label_->set_theme_type_variation("Caption");
    label_->set_horizontal_alignment(eng::Label::HAlign::CENTER);
}

void SaveCharacterInfo::set_picture(std::shared_ptr<const eng::Image> picture) {
    picture_->set_picture(std::move(picture));
}
