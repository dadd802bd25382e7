// The record book over the shipped city: the characters on its list by faction, the first shown on
// opening with its button down, another shown when pressed, the profile's heading with or without a
// title.
#include "MainGame/Controls/CharButton.h"
#include "MainGame/Controls/FactionPanel.h"
#include "MainGame/RecordBook/CharInfo.h"
#include "MainGame/RecordBook/CharsByFaction.h"
#include "MainGame/RecordBook/RecordBook.h"
#include "MapPanelPixels.h"
#include "SimLogic/Characters/Jail.h"
#include "engine/ui/RichTextLabel.h"

#include <gtest/gtest.h>

namespace {

class RecordBookPixels : public MapPanelPixels {
protected:
    void SetUp() override {
        MapPanelPixels::SetUp();
        for (const char* name : {"E", "J", "A", "C", "L"})
            sim->character().add_character_to_rb(character(name));
        sim->jail().add_character_to_ip(character("J"));
    }

    static std::vector<CharButton*> buttons(const CharsByFaction& list) {
        std::vector<CharButton*> out;
        for (eng::Node* node : list.get_children())
            for (CharButton* button : dynamic_cast<FactionPanel*>(node)->get_buttons())
                out.push_back(button);
        return out;
    }
};

TEST_F(RecordBookPixels, TheFirstListedCharacterIsShownAndAnotherOnPress) {
    RecordBook* book = open_panel<RecordBook>();
    const std::vector<CharButton*> listed = buttons(*book->get_list());
    std::vector<const Character*> order;
    for (CharButton* b : listed)
        order.push_back(b->get_character());
    // Faction order, then the characters' order; B is not on the list.
    EXPECT_EQ(order, (std::vector<const Character*>{character("A"), character("L"), character("C"),
                                                    character("E"), character("J")}));
    EXPECT_TRUE(listed.front()->is_pressed());
    EXPECT_EQ(book->get_shown(), character("A"));
    EXPECT_EQ(book->get_char_intro()->get_name_title()->get_text(),
              "Ada [color=#cfd8e3]· Lantern maker[/color]");
    EXPECT_EQ(book->get_char_intro()->field("Age"), "22");
    expect_like_reference("record_book_en");

    click(*listed.back());
    EXPECT_EQ(book->get_shown(), character("J"));
    EXPECT_TRUE(dynamic_cast<eng::Control*>(book->get_char_intro()->find_child("Jail"))->is_visible());

    // Without a translated title the heading is the name alone.
    book->get_char_intro()->set_character(*character("M"));
    EXPECT_EQ(book->get_char_intro()->get_name_title()->get_text(), translations().tr("M:name"));
}

TEST_F(RecordBookPixels, Chinese) {
    translations().set_locale("zh_CN");
    open_panel<RecordBook>();
    expect_like_reference("record_book_zh");
}

} // namespace
