/*
 * Lays out three columns (the scrolling list, the profile page and the standing figure) and keeps
 * the last two in step with the chosen character. A choice arrives through the shared button
 * group's pressed signal and ends in show_character, which updates both. Entering the tree also
 * selects the first listed character, if there is one.
 */
#include "MainGame/RecordBook/RecordBook.h"

#include "Global/GameMenu/PictureRect.h"
#include "MainGame/Controls/CharButton.h"
#include "MainGame/Controls/CharPicture.h"
#include "MainGame/RecordBook/CharButtonGroup.h"
#include "MainGame/RecordBook/CharInfo.h"
#include "MainGame/RecordBook/CharsByFaction.h"
#include "SimLogic/Characters/Character.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/ScrollContainer.h"

namespace {

// The full figures are 800x1440.
constexpr eng::Vector2 STAND_SIZE{400, 720};
// Two columns of character buttons with the longest names.
constexpr double LIST_WIDTH = 760;

} // namespace

RecordBook::RecordBook(Sim& sim) : PanelPopup("RecordBook", "RecordBook-Title"), sim_(sim) {
    auto* columns = get_body()->create_child<eng::BoxContainer>("Columns", false);
    columns->set_theme_type_variation("BoxContainer");
    columns->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* scroll = columns->create_child<eng::ScrollContainer>("Scroll");
    scroll->set_custom_minimum_size({LIST_WIDTH, 0});
    list_ = scroll->create_child<CharsByFaction>(sim);
    list_->set_h_size_flags(SIZE_EXPAND_FILL);
    intro_ = columns->create_child<CharInfo>(sim);
    intro_->set_name("CharIntro");
    intro_->set_h_size_flags(SIZE_EXPAND_FILL);
    stand_ = columns->create_child<PictureRect>("Stand");
    stand_->set_custom_minimum_size(STAND_SIZE);
    stand_->set_v_size_flags(SIZE_SHRINK_CENTER);
    // The page has no character yet; show_character fills it before showing it.
    intro_->hide();
}

void RecordBook::on_enter_tree() {
    PanelPopup::on_enter_tree();
    connect(CharButtonGroup::shared()->pressed, [this](eng::BaseButton* button) {
        // The group is shared, so a press may come from a button outside this book; only buttons
        // below this node count.
        if (auto* b = dynamic_cast<CharButton*>(button); b && b->get_character() && is_ancestor_of(b))
            show_character(*b->get_character());
    });
    if (CharButton* first = list_->first_button()) {
        first->set_pressed(true);
        // The page is filled directly, without relying on set_pressed to send the group's signal.
        if (first->get_character())
            show_character(*first->get_character());
    }
}

void RecordBook::show_character(const Character& character) {
    // Only the address is kept, so the character must live as long as get_shown is used.
    shown_ = &character;
    intro_->set_character(character);
    intro_->show();
    stand_->set_picture(CharPicture::load(character.stand));
}
