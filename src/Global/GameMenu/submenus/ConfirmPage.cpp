/*
 * Builds the question, text and answers into the page it is given and keeps no state: yes_button
 * and no_button find the buttons again by node path. They need build to have run on the same page,
 * and the names Center, Column, Answers, Yes and No given there must stay equal to the parts of
 * those paths.
 */
#include "Global/GameMenu/submenus/ConfirmPage.h"

#include "Global/RichTextLabelTr.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/Label.h"

namespace {

constexpr double TEXT_WIDTH = 1200;
constexpr double BUTTON_WIDTH = 320;

} // namespace

RichTextLabelTr* ConfirmPage::build(eng::Control& page, const char* question, const char* info_key,
                                    GameSettings* settings) {
    auto* center = page.create_child<eng::CenterContainer>("Center");
    center->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
    auto* column = center->create_child<eng::BoxContainer>("Column", true);
    auto* label = column->create_child<eng::Label>("Question", question);
    label->set_auto_translate(true);
    label->set_theme_type_variation("Heading");
    label->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    RichTextLabelTr* info = nullptr;
    // A null info_key leaves the text out, and settings is then not used.
    if (info_key) {
        info = column->create_child<RichTextLabelTr>("Info", info_key, settings);
        info->set_custom_minimum_size({TEXT_WIDTH, 0});
    }
    auto* row = column->create_child<eng::BoxContainer>("Answers", false);
    row->set_alignment(eng::BoxContainer::Alignment::CENTER);
    // The name serves as node name and as the end of the translation key: Yes gets the text key
    // GameMenu-Yes.
    for (const char* name : {"Yes", "No"}) {
        auto* button = row->create_child<eng::Button>(name, std::string("GameMenu-") + name);
        button->set_auto_translate(true);
        button->set_focus_mode(eng::Control::FocusMode::ALL);
        button->set_custom_minimum_size({BUTTON_WIDTH, 0});
    }
    return info;
}

eng::Button* ConfirmPage::yes_button(const eng::Control& page) {
    return page.get_node_as<eng::Button>("Center/Column/Answers/Yes");
}

eng::Button* ConfirmPage::no_button(const eng::Control& page) {
    return page.get_node_as<eng::Button>("Center/Column/Answers/No");
}
