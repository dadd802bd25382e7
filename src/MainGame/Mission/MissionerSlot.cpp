/*
 * A square button that frames a picture; the picture itself is the only record of whether the slot
 * is empty.
 */
#include "MainGame/Mission/MissionerSlot.h"

#include "Global/GameMenu/PictureRect.h"

namespace {

constexpr double INSET = 12;

} // namespace

MissionerSlot::MissionerSlot(std::string name) : Button(std::move(name)) {
    set_theme_type_variation("Button");
    set_custom_minimum_size({SIZE, SIZE});
    avatar_ = create_child<PictureRect>("Avatar");
    // An inset of 12 on each side leaves 104 of the 128 units for the avatar.
    avatar_->set_anchors_and_offsets_preset(Preset::FULL_RECT, INSET);
}

void MissionerSlot::set_avatar(std::shared_ptr<const eng::Image> picture) {
    avatar_->set_picture(std::move(picture));
}

bool MissionerSlot::is_empty() const {
    return !avatar_->get_picture();
}
