/*
 * Checks the save browser and the save details against real files in a temporary save folder.
 * Saves are written through Save, the view lists them as cards, and a background loader run by
 * hand reads each card's contents. Reading takes steps: a card queues a job, the loader carries it
 * out on its turn, and the card takes the result at a later poll. The tests step the tree and the
 * loader themselves to see the state between these steps.
 */
#include "Global/SaveManager/FileSystemView/FileSystemView.h"

#include "../../../support/TempUserDirs.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveCharacterInfo.h"
#include "Global/GameMenu/submenus/SaveLoad/SaveInfo.h"
#include "Global/SaveManager/FileSystemView/DirControl.h"
#include "Global/SaveManager/FileSystemView/SavedGameButton.h"
#include "Global/SaveManager/SaveManager.h"
#include "Global/background_loading/background_loader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FileSystemViewFixture : public ::testing::Test {
protected:
    FileSystemViewFixture() {
        eng::Gui::of(&tree)->set_viewport({{0, 0}, {2560, 1440}});
        save = tree.get_root()->create_child<Save>(nullptr);
        // In manual mode the jobs wait until a test runs them, so a queued but unread card can be
        // observed without a race between threads.
        loader = tree.get_root()->create_child<BackgroundLoader>(eng::ResourceLoader::global(),
                                                                 BackgroundLoader::Mode::MANUAL);
    }
    std::string slot(int n) const { return Save::get_save_dir() + "/" + Save::slot_file_name(n); }
    // Goes through the real saving code, so the files have the form the browser meets in the game.
    // Without a picture the save has no screenshot beside it.
    void write(const std::string& path, const eng::Image* picture = nullptr) {
        eng::IniFile file = save->new_save();
        ASSERT_EQ(save->save(path, picture, file), eng::OK);
    }
    FileSystemView* make_view() {
        view = tree.get_root()->create_child<FileSystemView>(*save);
        view->set_loader(loader);
        view->set_size({2000, 1200});
        tree.step(0.016);
        return view;
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (SavedGameButton* b : view->get_saved_game_buttons())
            out.push_back(eng::Files::file_name(b->get_fn()));
        return out;
    }
    // The loader's turns of a frame, as the game's step gives them.
    void frame() {
        // The tree steps before the loader works, so what the loader finishes here is taken by the
        // view in the next frame. That is why tests call this twice where they wait for a card to
        // be read.
        tree.step(0.016);
        while (loader->run_worker_step()) {
        }
    }
    // Lets the loader read every card and the view take what it read.
    void read_all() {
        // Starts every card explicitly, because the view by itself starts only those near the
        // visible part.
        for (SavedGameButton* b : view->get_saved_game_buttons())
            b->start_reading(loader);
        frame();
        for (SavedGameButton* b : view->get_saved_game_buttons()) {
            // The view's own frame may have taken it already.
            b->poll();
            ASSERT_TRUE(b->is_read()) << b->get_fn();
        }
    }

    TempUserDirs dirs;
    eng::SceneTree tree;
    Save* save = nullptr;
    FileSystemView* view = nullptr;
    BackgroundLoader* loader = nullptr;
};

} // namespace

TEST_F(FileSystemViewFixture, SavesAreListedNewestFirstWithoutTheirPicturesOrOtherFiles) {
    const eng::Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT, {1, 2, 3, 255});
    write(slot(1), &picture);
    write(slot(2));
    write(slot(3), &picture);
    eng::Files::write_atomic(Save::get_save_dir() + "/notes.txt", "not a save");
    // Has the extension of a save, so it must be left out for its leading dot. The text file above
    // is left out for its extension.
    eng::Files::write_atomic(Save::get_save_dir() + "/.hidden.lntsav", "hidden");
    make_view();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Save3.lntsav", "Save2.lntsav", "Save1.lntsav"}));
    // A save written now comes first; the new-save card is never among the saves.
    write(slot(1));
    // No frame was run since the write, so the list must have followed the save by itself. Slot 1
    // was the oldest and moves to the front when it is written again, which shows that the order
    // goes by time and not by slot number.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Save1.lntsav", "Save3.lntsav", "Save2.lntsav"}));
    EXPECT_TRUE(
        view->card_at({FileSystemView::CARD_WIDTH / 2, FileSystemView::HEADING_HEIGHT + 10}).new_save);
    // The same point is tested before and after. Once new saves are not allowed, the first place
    // no longer belongs to the new-save card, while the list of saves keeps its three entries.
    view->set_can_new_save(false);
    EXPECT_FALSE(
        view->card_at({FileSystemView::CARD_WIDTH / 2, FileSystemView::HEADING_HEIGHT + 10}).new_save);
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(FileSystemViewFixture, ARebuildKeepsWhatWasReadOfFilesThatDidNotChange) {
    write(slot(1));
    write(slot(2));
    make_view();
    read_all();
    const std::vector<SavedGameButton*> before = view->get_saved_game_buttons();
    write(slot(3));
    const std::vector<SavedGameButton*> after = view->get_saved_game_buttons();
    ASSERT_EQ(after.size(), 3u);
    // The new save takes index 0 and moves the others down by one: Save2 from 0 to 1, Save1 from 1
    // to 2. The pointers are compared because the very same card objects must be kept, along with
    // what they have read.
    EXPECT_EQ(after[1], before[0]);
    EXPECT_EQ(after[2], before[1]);
    EXPECT_TRUE(after[1]->is_read()) << "not read again";
    EXPECT_FALSE(after[0]->is_read());
}

// A card in view is read on the loader's turn, not while the list lays it out; the job of a card
// dropped before its turn touches nothing of it.
TEST_F(FileSystemViewFixture, CardsAreReadOnTheLoadersTurn) {
    write(slot(1));
    write(slot(2));
    make_view();
    const std::vector<SavedGameButton*> saves = view->get_saved_game_buttons();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_TRUE(saves[0]->is_reading()) << "the first frame laid out the cards in view";
    EXPECT_FALSE(saves[0]->is_read());
    EXPECT_EQ(loader->get_job_count(), 2u);
    // In the first frame the loader reads the files after the tree's step; the step of the second
    // frame lets the cards take the results.
    frame();
    frame();
    EXPECT_TRUE(saves[0]->is_read());
    EXPECT_EQ(saves[0]->get_summary().name, "Save2");
    EXPECT_EQ(loader->get_job_count(), 0u);

    SavedGameButton dropped(slot(1), 0);
    {
        // Destroyed at the end of this block with its job still queued. The count of two below
        // includes that job, so the loader really does run it after its card has gone.
        SavedGameButton gone(slot(2), 0);
        gone.start_reading(loader);
    }
    dropped.start_reading(loader);
    EXPECT_EQ(loader->get_job_count(), 2u);
    frame();
    // This card is in no tree, so no view polls it and the test has to take the result itself.
    EXPECT_TRUE(dropped.poll());
    EXPECT_EQ(dropped.get_summary().name, "Save1");
}

TEST_F(FileSystemViewFixture, AnUnreadableSaveIsMarkedDamagedAndAnUnreadablePictureIsLeftOut) {
    write(slot(1));
    // The section header is not closed, so the file can't be parsed. It was written after slot 1
    // and is therefore the first card.
    eng::Files::write_atomic(slot(2), "[meta\nname=");
    eng::Files::write_atomic(slot(1) + ".png", "not a picture");
    eng::ConsoleCapture console;
    make_view();
    read_all();
    const std::vector<SavedGameButton*> saves = view->get_saved_game_buttons();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_TRUE(saves[0]->get_summary().damaged);
    EXPECT_EQ(saves[0]->get_summary().name, "");
    EXPECT_FALSE(saves[1]->get_summary().damaged);
    EXPECT_EQ(saves[1]->get_summary().name, "Save1");
    // A broken screenshot costs only the picture and a console message. The save keeps its name
    // and is not marked as damaged.
    EXPECT_EQ(saves[1]->get_summary().picture, nullptr);
    EXPECT_TRUE(console.contains("Load saved game screenshot " + slot(1) + ".png failed with"));
}

// The cards far from the view let their pictures go and keep their names; back in view they are read
// again, so the browser holds about a screen of pictures however many saves there are.
TEST_F(FileSystemViewFixture, PicturesFarFromTheViewAreLetGoAndComeBack) {
    const eng::Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT, {10, 20, 30, 255});
    // Save60 is written last and so stands at the front, with Save1 at the back.
    for (int n = 1; n <= 60; ++n)
        write(slot(n), &picture);
    make_view();
    frame();
    frame();
    const std::vector<SavedGameButton*> saves = view->get_saved_game_buttons();
    ASSERT_NE(saves.front()->get_summary().picture, nullptr);
    view->scroll_to_end();
    // Several frames are needed: the view has to notice the new position and queue the cards, the
    // loader has to read them, and a later step takes the results.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_NE(saves.back()->get_summary().picture, nullptr);
    EXPECT_EQ(saves.front()->get_summary().picture, nullptr);
    // Dropping a picture must not lose the name, which can still be shown without another read.
    EXPECT_TRUE(saves.front()->is_named());
    EXPECT_EQ(saves.front()->get_summary().name, "Save60");
    // Counts the pictures held over all 60 cards. The limit of 40 is loose, but it fails if
    // scrolling from one end to the other leaves every picture in memory.
    int held = 0;
    for (SavedGameButton* b : saves)
        held += b->get_summary().picture != nullptr;
    EXPECT_LT(held, 40);
    view->scroll_to_start();
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_NE(saves.front()->get_summary().picture, nullptr);
}

TEST_F(FileSystemViewFixture, TheOpeningAnimatesThe13FirstCardsOneAfterAnother) {
    for (int n = 1; n <= 15; ++n)
        write(slot(n));
    make_view();
    view->play_open_aniamtion(false);
    const std::vector<SavedGameButton*> saves = view->get_saved_game_buttons();
    // Positions 0 to 12 take part: the new-save card and the twelve newest saves, 0.05 s apart (the
    // view's clock stood at one frame).
    EXPECT_LT(saves[0]->get_reveal(0.01), 1);
    EXPECT_LT(saves[11]->get_reveal(0.6), saves[10]->get_reveal(0.6));
    EXPECT_EQ(saves[12]->get_reveal(0), 1) << "the thirteenth save is position 13";
}

TEST(SaveInfoFields, MissingKeysShowTheirTexts) {
    struct Case {
        const char* file;
        const char* name;
        const char* event;
        const char* mc;
    };
    // An empty event path and a missing one are different: the first means that the save was made
    // outside an event, the second that the file does not say. An empty file must still parse and
    // give a text for each field.
    const Case cases[] = {
        {"[meta]\nname=\"Harbour\"\n[Events]\ncurrent_event_path=\"\"\n[MC]\nmc_name=\"Lin\"\n", "Harbour",
         "Not in Event", "Lin"},
        {"[meta]\nname=\"Old\"\n", "Old", "No Data", "No MC Name"},
        {"", "No SaveName", "No Data", "No MC Name"},
        {"[Events]\ncurrent_event_path=\"ec_1\"\n", "No SaveName", "ec_1", "No MC Name"},
    };
    for (const Case& c : cases) {
        eng::IniFile file;
        ASSERT_EQ(file.parse(c.file, "case.lntsav"), eng::OK) << c.file;
        const SaveInfo::Fields f = SaveInfo::read_fields(file);
        EXPECT_EQ(f.save_name, c.name);
        EXPECT_EQ(f.current_event, c.event);
        EXPECT_EQ(f.mc_name, c.mc);
        // None of the cases holds a time, so all of them must show the replacement text.
        EXPECT_EQ(f.save_time, "No DateTime");
    }
}

// The details show a character's entry only for a save in which that character is known; a file that
// cannot be read shows none. Each entry's picture comes through the loader's turn.
TEST_F(FileSystemViewFixture, TheDetailsShowTheCharactersTheSaveKnows) {
    auto* info = tree.get_root()->create_child<SaveInfo>(*save);
    info->set_characters({{"Aiko", ""}, {"Ben", ""}, {"Rosa", ""}}, loader);
    const std::vector<SaveCharacterInfo*> entries = info->get_characters();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->get_name(), "Aiko");
    const struct {
        const char* text;
        std::vector<bool> shown;
    } cases[] = {
        {"[meta]\nname=\"A\"\n[Aiko]\nknown=true\n[Ben]\nknown=false\n", {true, false, false}},
        {"[meta]\nname=\"B\"\n[Rosa]\nknown=true\n[Ben]\nknown=true\n", {false, true, true}},
        {"[meta\nname=", {false, false, false}},
    };
    // No save has been written through Save in this test, so the folder has to be made before the
    // raw files are put there.
    ASSERT_EQ(eng::Files::make_dirs(Save::get_save_dir()), eng::OK);
    for (const auto& c : cases) {
        // Every case overwrites the same file, so selecting the same path again must read it
        // afresh. The last case can't be parsed and must hide Ben and Rosa, whom the case before
        // it had shown.
        ASSERT_EQ(eng::Files::write_atomic(slot(1), c.text), eng::OK);
        // Keeps the parse error of the broken case out of the test output.
        eng::ConsoleCapture quiet;
        info->select(slot(1));
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i]->is_visible(), c.shown[i]) << c.text << " " << entries[i]->get_name();
    }
}
