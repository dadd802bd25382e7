/*
 * Shows one named value of a character as a row of caption, bar and number. The property name
 * given to the constructor picks the caption's key, the value that is read and the ceiling.
 * set_character copies the figures into the row, so it has to be called again after the value
 * changes.
 */
#include "MainGame/Controls/CharProperty.h"

#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

#include <fmt/format.h>

CharProperty::CharProperty(std::string name, std::string property, std::string_view bar_type)
    : BoxContainer(std::move(name), false), property_(std::move(property)) {
    set_theme_type_variation("BoxContainer");
    icon_ = create_child<eng::Label>("Icon", property_ + ":name");
    icon_->set_auto_translate(true);
    icon_->set_theme_type_variation("Caption");
    icon_->set_custom_minimum_size({120, 0});
    bar_ = create_child<eng::ProgressBar>("Bar");
    bar_->set_theme_type_variation(bar_type);
    bar_->set_show_percentage(false);
    bar_->set_h_size_flags(SIZE_EXPAND_FILL);
    bar_->set_v_size_flags(SIZE_SHRINK_CENTER);
    value_ = create_child<eng::Label>("Value");
    value_->set_theme_type_variation("Caption");
    value_->set_custom_minimum_size({56, 0});
    value_->set_horizontal_alignment(eng::Label::HAlign::RIGHT);
}

void CharProperty::set_character(Sim& sim, const Character& character) {
    // The result is used without a null check, so the property name has to be one that Character
    // knows.
    const int64_t value = *character.property(property_);
    // Intimacy grows towards the ceiling of its next love event; the other two have one bound.
    const int64_t ceiling =
        property_ == "inti" ? sim.character().get_current_max_inti(character) : Characters::HARE_SUBM_MAX;
    // A ceiling of 0 or less becomes 1, which keeps the bar's maximum positive. It is set before
    // the value so that the value is measured against this character's range.
    bar_->set_max(static_cast<double>(std::max<int64_t>(ceiling, 1)));
    bar_->set_value(static_cast<double>(value));
    value_->set_text(fmt::format("{}", value));
}
