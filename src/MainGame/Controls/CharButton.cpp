/*
 * Places a picture and a label by hand inside a button and reports a minimum size that follows the
 * label's text. set_character fills both parts and announces the new size.
 */
#include "MainGame/Controls/CharButton.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/Controls/CharPicture.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace {

constexpr double AVATAR = 96;
constexpr double GAP = 16;

} // namespace

CharButton::CharButton(std::string name) : Button(std::move(name)) {
    set_theme_type_variation("Button");
    avatar_ = create_child<PictureRect>("Avatar");
    avatar_->set_offset(LEFT, GAP / 2);
    avatar_->set_offset(TOP, GAP / 2);
    avatar_->set_offset(RIGHT, GAP / 2 + AVATAR);
    avatar_->set_offset(BOTTOM, GAP / 2 + AVATAR);
    name_ = create_child<eng::Label>("Name");
    name_->set_mouse_filter(MouseFilter::IGNORE);
    name_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // The avatar spans 8 to 104, so a text that starts at 96 + 2 * 16 = 128 stays clear of it.
    name_->set_offset(LEFT, AVATAR + 2 * GAP);
    name_->set_vertical_alignment(eng::Label::VAlign::CENTER);
}

eng::Vector2 CharButton::get_minimum_size() const {
    // A name 200 wide gives 96 + 48 + 200 = 344; one narrower than 160 counts as 160, which gives
    // 304.
    return {AVATAR + 3 * GAP + std::max(160.0, name_->get_minimum_size().x), AVATAR + GAP};
}

void CharButton::set_character(Sim& sim, const Character* character) {
    character_ = character;
    name_->set_text(character ? sim.tr(character->trname()) : std::string());
    // The minimum width depends on the name, so this has to come after the new text is set.
    update_minimum_size();
    avatar_->set_picture(character ? CharPicture::load(character->avatar) : nullptr);
}
