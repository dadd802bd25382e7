/*
 * Checks where a language popup is placed against its owner and how the two keep their states in
 * step. The first test calls the static placement with plain rects. The second opens and closes
 * the popup through the owner's pressed state, then closes it from the popup's own side, and at
 * last changes the locale.
 */
#include "MainMenu/LanguagePopupPanel.h"

#include "MainMenu/LanguageSwitcher.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <vector>

using Corner = LanguagePopupPanel::Corner;

TEST(LanguagePopupPanel, ItsAnchorCornerLiesOnTheOwnersCorner) {
    const eng::Rect2 owner{{1000, 200}, {160, 80}};
    const eng::Vector2 size{400, 300};
    struct Case {
        Corner from, anchor;
        eng::Vector2 top_left;
    };
    const std::vector<Case> cases = {
        {Corner::BOTTOM_LEFT, Corner::TOP_LEFT, {1000, 280}},
        {Corner::BOTTOM_RIGHT, Corner::TOP_RIGHT, {760, 280}},
        {Corner::TOP_RIGHT, Corner::BOTTOM_RIGHT, {760, -100}},
        {Corner::TOP_LEFT, Corner::BOTTOM_LEFT, {1000, -100}},
        {Corner::TOP_RIGHT, Corner::TOP_LEFT, {1160, 200}},
        {Corner::BOTTOM_RIGHT, Corner::BOTTOM_RIGHT, {760, -20}},
    };
    // The owner's corner is found first, then the popup is shifted so that its anchor corner lies
    // there. BOTTOM_RIGHT with TOP_RIGHT: the corner is 1160, 280, and less the width of 400 the
    // top left is 760, 280. A result may be negative, as in 200 - 300 = -100.
    for (const Case& c : cases) {
        const eng::Vector2 at = LanguagePopupPanel::place(owner, size, c.from, c.anchor);
        EXPECT_EQ(at, c.top_left) << static_cast<int>(c.from) << " on " << static_cast<int>(c.anchor);
    }
}

TEST(LanguagePopupPanel, TheOwnerOpensAndClosesItAndAHiddenPopupSetsTheOwnerOff) {
    eng::SceneTree tree;
    eng::Gui::of(&tree)->set_viewport({{0, 0}, {2560, 1440}});
    // The last argument is the locale at the start, which gives the owner's text and the one
    // language button that is pressed.
    auto* owner = tree.get_root()->create_child<LanguageSwitcher>(
        nullptr, std::vector<std::string>{"en_US", "zh_CN"}, "zh_CN");
    owner->set_position({2000, 64});
    owner->set_size({160, 80});
    tree.step(0);
    LanguagePopupPanel* popup = owner->get_popup();
    EXPECT_EQ(owner->get_text(), "zh_CN:abbr");
    EXPECT_TRUE(popup->get_language_button("zh_CN")->is_pressed());
    EXPECT_FALSE(popup->get_language_button("en_US")->is_pressed());

    owner->set_pressed(true);
    ASSERT_TRUE(popup->is_open());
    const eng::Rect2 r = popup->get_rect();
    const eng::Vector2 top_right{r.position.x + r.size.x, r.position.y};
    const eng::Rect2 o = owner->get_global_rect();
    EXPECT_EQ(top_right, o.position + o.size) << "its top-right corner under the owner's bottom-right one";
    owner->set_pressed(false);
    EXPECT_FALSE(popup->is_open());

    owner->set_pressed(true);
    popup->close();
    EXPECT_FALSE(owner->is_pressed()) << "closed from outside, the owner is off again";

    owner->on_locale_changed("en_US");
    EXPECT_EQ(owner->get_text(), "en_US:abbr");
    EXPECT_TRUE(popup->get_language_button("en_US")->is_pressed());
    EXPECT_FALSE(popup->get_language_button("zh_CN")->is_pressed());
}
