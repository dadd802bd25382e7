/*
 * Checks when Continue can be used and how the picture menu's masks mirror the navigation's
 * buttons. The fixture puts a save manager, the navigation over it and the masks in one tree, and
 * records the names the navigation reports. Saving and deleting through the manager change
 * Continue without further calls, while the test that sets the latest path by hand calls
 * update_continue itself. A press goes from the mask to its button and from there to the recorded
 * list.
 */
#include "MainMenu/Navigation.h"

#include "../support/TempUserDirs.h"
#include "Global/SaveManager/SaveManager.h"
#include "MainMenu/MaskButton.h"
#include "MainMenu/Navigation2D.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A save manager without a store, the navigation over it, and the picture menu's masks on it.
class NavigationFixture : public ::testing::Test {
protected:
    NavigationFixture() {
        eng::Gui::of(&tree)->set_viewport({{0, 0}, {2560, 1440}});
        // The order matters: the navigation takes the save manager in its context, and the masks
        // are built over the navigation.
        save = tree.get_root()->create_child<Save>(nullptr);
        navigation = tree.get_root()->create_child<Navigation>(ScreenContext{.save = save});
        masks = tree.get_root()->create_child<Navigation2D>(*navigation);
        navigation->button_pressed.connect([this](const std::string& name) { pressed.push_back(name); });
        tree.step(0);
    }
    eng::Button* continue_button() const { return navigation->get_button("Continue"); }
    // Checks with EXPECT, since ASSERT cannot be used in a function that returns a value; the path
    // comes back even if the save failed.
    std::string write_save() {
        const std::string path = Save::get_save_dir() + "/" + Save::slot_file_name(1);
        eng::IniFile file = save->new_save();
        EXPECT_EQ(save->save(path, nullptr, file), eng::OK);
        return path;
    }

    // Declared before the tree, so it is built before the nodes that work with save files and
    // destroyed after them.
    TempUserDirs dirs;
    eng::SceneTree tree;
    Save* save = nullptr;
    Navigation* navigation = nullptr;
    Navigation2D* masks = nullptr;
    std::vector<std::string> pressed;
};

} // namespace

TEST_F(NavigationFixture, ContinueNeedsALatestSaveThatStillExistsAndWhoseHeaderReads) {
    const std::string path = write_save();
    struct Case {
        const char* what;
        std::string latest;
        // Written over the latest file first, when set.
        const char* text;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"no latest save recorded", "", nullptr, false},
        {"a latest save deleted outside the game", Save::get_save_dir() + "/Save9.lntsav", nullptr, false},
        {"a file that is not a save", path, "\x89PNG\r\n\x1a\n not an ini file [", false},
        {"a save whose first section is not its header", path, "[Story]\nline=1\n[meta]\nname=\"x\"\n",
         false},
        {"a save whose header reads (the rest is the load's to check)", path,
         "[meta]\nname=\"Save1\"\nversion=100\n[Story]\n!!! torn", true},
    };
    // The rows that share a path build on each other's file, each writing its text over the last.
    // What counts is the first section: a [meta] that comes after [Story] is not enough, while a
    // torn line further down does no harm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) {
            ASSERT_EQ(eng::Files::write_atomic(c.latest, c.text), eng::OK);
        }
        // Set straight on the manager, past its own saving and deleting, so the navigation has to
        // be told to look again.
        save->latest_save_path = c.latest;
        navigation->update_continue();
        EXPECT_EQ(!continue_button()->is_disabled(), c.enabled);
        EXPECT_EQ(masks->get_mask("Continue")->is_disabled(), !c.enabled) << "the mask follows the button";
    }
}

TEST_F(NavigationFixture, TheFirstSaveEnablesContinueWithoutReopeningTheMenu) {
    EXPECT_TRUE(continue_button()->is_disabled());
    write_save();
    EXPECT_FALSE(continue_button()->is_disabled());
    // The save just written became the latest one and is the only one, so there is no older save
    // for Continue to fall back on.
    ASSERT_EQ(save->delete_save(save->latest_save_path), eng::OK);
    EXPECT_TRUE(continue_button()->is_disabled()) << "the deleted latest save takes Continue away";
}

TEST_F(NavigationFixture, AMaskPressesItsButtonAndADisabledOneNothing) {
    // Each mask lies on its button's place in the pictures, in the navigation's order.
    for (size_t i = 0; i < Navigation::BUTTONS.size(); ++i) {
        MaskButton* mask = masks->get_mask(Navigation::BUTTONS[i].name);
        ASSERT_NE(mask, nullptr) << Navigation::BUTTONS[i].name;
        EXPECT_EQ(mask->get_rect(),
                  (eng::Rect2{{Navigation::BUTTON_X, Navigation::FIRST_Y + Navigation::BUTTON_STEP * i},
                              {Navigation::BUTTON_WIDTH, Navigation::BUTTON_HEIGHT}}));
    }
    // Emitting the signal goes past whatever check a mask makes on a real click, so Continue has
    // to be held back further on, at its button.
    for (const char* name : {"NewGame", "City", "Continue", "LoadGame", "Settings", "About"})
        masks->get_mask(name)->pressed.emit();
    // Continue is disabled (no save): its mask's press reaches nothing.
    EXPECT_EQ(pressed, (std::vector<std::string>{"NewGame", "City", "LoadGame", "Settings", "About"}));
}
