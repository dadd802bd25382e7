#include "MainGame/Controls/CharButton.h"

#include "Global/GameMenu/PictureRect.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/SimGame/Sim.h"
#include "VN/CGLoader.h"
#include "engine/core/Console.h"
#include "engine/gfx/Image.h"
#include "engine/ui/Label.h"

namespace {

constexpr double AVATAR = 96;
constexpr double GAP = 16;

} // namespace

CharButton::CharButton(std::string name) : Button(std::move(name)) {
    set_theme_type_variation("Button");
    set_custom_minimum_size({AVATAR + 3 * GAP + 160, AVATAR + GAP});
    avatar_ = create_child<PictureRect>("Avatar");
    avatar_->set_offset(LEFT, GAP / 2);
    avatar_->set_offset(TOP, GAP / 2);
    avatar_->set_offset(RIGHT, GAP / 2 + AVATAR);
    avatar_->set_offset(BOTTOM, GAP / 2 + AVATAR);
    name_ = create_child<eng::Label>("Name");
    name_->set_mouse_filter(MouseFilter::IGNORE);
    name_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    name_->set_offset(LEFT, AVATAR + 2 * GAP);
    name_->set_vertical_alignment(eng::Label::VAlign::CENTER);
}

void CharButton::set_character(Sim& sim, const Character* character) {
    character_ = character;
    name_->set_text(character ? sim.tr(character->trname()) : std::string());
    std::shared_ptr<const eng::Image> avatar;
    if (character && !character->avatar.empty()) {
        std::string message;
        avatar =
            std::dynamic_pointer_cast<const eng::Image>(CGLoader::global().load(character->avatar, message));
        if (!avatar)
            eng::Console::printf_error("[CharButton] {}", message);
    }
    avatar_->set_picture(std::move(avatar));
}
