/*
 * Checks the buttons for one saved game: overwriting it, what is offered for it, and deleting it
 * after a question. The fixture writes a save to slot 1 and hands the buttons its path, along with
 * a callback that supplies the picture. Calling overwrite acts at once, while ask_overwrite and
 * ask_delete open a dialog first. The tests look at the files on disk as well as at the buttons'
 * state.
 */
#include "MainMenu/SaveButtons.h"

#include "../support/TempUserDirs.h"
#include "Global/SaveManager/SaveManager.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/ConfirmationDialog.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

// A save manager without a store, one save in slot 1, and the buttons for it with the menu's picture.
class SaveButtonsFixture : public ::testing::Test {
protected:
    SaveButtonsFixture() {
        save = tree.get_root()->create_child<Save>(nullptr);
        eng::IniFile first = save->new_save();
        EXPECT_EQ(save->save(path, nullptr, first), eng::OK);
        // The lambda reads the member at each call, so a test that resets the picture changes what
        // the buttons get without building them again.
        buttons = tree.get_root()->create_child<SaveButtons>(*save, nullptr, [this] { return picture; });
        buttons->set_fn(path, false);
    }
    std::string read(const std::string& file) const {
        std::string text;
        eng::Files::read_all(file, text);
        return text;
    }
    eng::Button* button(const char* name) const { return buttons->get_node_as<eng::Button>(name); }

    TempUserDirs dirs;
    eng::SceneTree tree;
    Save* save = nullptr;
    SaveButtons* buttons = nullptr;
    // Member order counts here: the path is worked out after dirs is built and before the
    // constructor's body saves to it.
    const std::string path = Save::get_save_dir() + "/" + Save::slot_file_name(1);
    std::shared_ptr<const eng::Image> picture =
        std::make_shared<eng::Image>(1600, 900, eng::Image::Pixel{200, 120, 40, 255});
};

} // namespace

TEST_F(SaveButtonsFixture, AFailedOverwriteKeepsTheOldSave) {
    const std::string before = read(path);
    // read drops the error of read_all, so without this check two failed reads could compare as
    // equal at the end.
    ASSERT_FALSE(before.empty());
    eng::ConsoleCapture console;
    // Every write beyond a few bytes fails, as on a full disk.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // Only the soft limit is lowered, to 32 bytes. An ordinary process could not raise the hard
    // limit again afterwards.
    small.rlim_cur = 32;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process, so overwrite gets to return it.
    setrlimit(RLIMIT_FSIZE, &small);
    const eng::Error err = buttons->overwrite();
    // Put back before the expectations run, since the limit holds for the whole process and the
    // later tests write files too.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_NE(err, eng::OK);
    EXPECT_EQ(read(path), before) << "the old save is still there, whole";
}

TEST_F(SaveButtonsFixture, OverwriteStoresTheMenusPictureAtSaveSizeUnderTheSamePath) {
    ASSERT_EQ(buttons->overwrite(), eng::OK);
    eng::Image stored;
    std::string message;
    // The picture lies beside the save, under the save's full path with .png added. It went in as
    // 1600 by 900 and has to come out at the save's picture size.
    ASSERT_EQ(eng::ImageCodec::decode(read(path + ".png"), stored, message), eng::OK) << message;
    EXPECT_EQ(stored.get_width(), Save::PICTURE_WIDTH);
    EXPECT_EQ(stored.get_height(), Save::PICTURE_HEIGHT);
    EXPECT_EQ(save->get_save(path).get_value("meta", "name").as_string(), "Save1");
}

TEST_F(SaveButtonsFixture, WhatIsOfferedFollowsTheFlagsThePictureAndTheFilesState) {
    // The first three flags are the input, the next three what the buttons must show. A null
    // question marks a row with no overwrite to ask about.
    struct Case {
        bool damaged, has_picture, can_remove;
        bool del, load_enabled, overwrite;
        const char* question;
    };
    const Case cases[] = {
        {false, true, true, true, true, true, "Overwrite existing saved game?"},
        // A damaged file is not loaded, and its overwrite says it is damaged.
        {true, true, true, true, false, true, "Overwrite damaged saved game?"},
        // The main menu's load page before the game menu ever opened: nothing to overwrite with.
        {false, false, false, false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        // The picture stays gone for the rest of the table, so a row without one has to come after
        // the rows that need it.
        if (!c.has_picture)
            picture.reset();
        buttons->can_remove = c.can_remove;
        buttons->set_fn(path, c.damaged);
        EXPECT_EQ(button("Delete")->is_visible(), c.del);
        EXPECT_EQ(!button("Load")->is_disabled(), c.load_enabled);
        EXPECT_EQ(button("Overwrite")->is_visible(), c.overwrite);
        if (!c.question)
            continue;
        buttons->ask_overwrite();
        ASSERT_NE(buttons->get_dialog(), nullptr);
        // No catalogue: the question shows its key.
        EXPECT_EQ(buttons->get_dialog()->get_node_as<eng::Label>("Column/Text")->get_text(), c.question);
        buttons->get_dialog()->close();
        tree.step(0.1);
    }
}

TEST_F(SaveButtonsFixture, DeleteAsksThenRemovesTheSave) {
    buttons->ask_delete();
    ASSERT_NE(buttons->get_dialog(), nullptr);
    EXPECT_TRUE(eng::Files::exists(path)) << "nothing goes before the answer";
    // The removal happens within the signal itself: the file must be gone without a step of the
    // tree.
    buttons->get_dialog()->get_ok_button()->pressed.emit();
    EXPECT_FALSE(eng::Files::exists(path));
    EXPECT_TRUE(save->get_saves().empty());
}
