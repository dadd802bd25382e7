/*
 * Checks that unlocking every event, and going back to the player's own record, both pass through
 * the persistent store. The fixture joins the simulation's persistent callbacks to a store on
 * disk, marks d3_1 as seen and builds the dialog over both. seen reads the flags back from the
 * store, so a test can compare the maps from before and after a change, while refreshes counts the
 * signal that tells of one.
 */
#include "MainMenu/UnlockAll.h"

#include "Global/Persistent/Persistent.h"
#include "SimLogic/Events/RewardInfo.h"
#include "SimLogic/SimFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "support/TempUserDirs.h"

#include <map>
#include <string>

namespace {

// The small city with its store; the player has seen d3_1 only.
class UnlockAllFixture : public SimFixture {
protected:
    UnlockAllFixture() {
        eng::Gui::of(&tree)->set_viewport({{0, 0}, {2560, 1440}});
        store = tree.get_root()->create_child<Persistent>(dirs.root() + "/store", "pass");
        sim->persistent_set = [this](const std::string& s, const std::string& k, const eng::Variant& v) {
            store->set_value(s, k, v);
        };
        sim->persistent_get = [this](const std::string& s, const std::string& k, const eng::Variant& f) {
            return store->get_value(s, k, f);
        };
        // Goes through the callback, so the store and both callbacks have to be set up before this
        // line.
        sim->persistent_set("d3_1", "seen", true);
        dialog = tree.get_root()->create_child<UnlockAll>(sim, store);
        sim->reward().all_albums_unlocked.connect([this] { ++refreshes; });
        tree.step(0);
    }
    std::map<std::string, bool> seen() const {
        std::map<std::string, bool> out;
        // An event with no stored flag reads as false, so the map has an entry for each event and
        // two maps can be compared whole.
        for (Event* e : sim->event().get_all_children())
            out[e->get_name()] = store->get_value(e->get_name(), "seen", false).as_bool(false);
        return out;
    }

    TempUserDirs dirs;
    Persistent* store = nullptr;
    UnlockAll* dialog = nullptr;
    int refreshes = 0;
};

} // namespace

TEST_F(UnlockAllFixture, ConfirmingUnlocksEverythingAndRestoreInTheSameDialogUndoesIt) {
    const std::map<std::string, bool> before = seen();
    dialog->ask();
    ASSERT_TRUE(dialog->is_open());
    EXPECT_FALSE(dialog->get_restore_button()->is_visible()) << "nothing to restore yet";
    dialog->get_unlock_button()->pressed.emit();
    EXPECT_FALSE(dialog->is_open());
    for (const auto& [name, was_seen] : seen())
        EXPECT_TRUE(was_seen) << name;
    EXPECT_EQ(refreshes, 1);

    // Unlocking again keeps the player's own record, not the unlocked one.
    dialog->unlock();
    dialog->ask();
    ASSERT_TRUE(dialog->get_restore_button()->is_visible());
    dialog->get_restore_button()->pressed.emit();
    EXPECT_EQ(seen(), before) << "d3_1 stays seen, the rest is unseen again";
    EXPECT_FALSE(dialog->has_kept_record());
    // The three are the confirmed unlock, the second unlock called directly, and the restore.
    EXPECT_EQ(refreshes, 3) << "the gallery refreshes after each change";
}

TEST_F(UnlockAllFixture, CancellingChangesNothingAndTheKeptRecordOutlivesTheRun) {
    const std::map<std::string, bool> before = seen();
    dialog->ask();
    dialog->get_cancel_button()->pressed.emit();
    EXPECT_EQ(seen(), before);
    EXPECT_FALSE(dialog->has_kept_record());

    dialog->unlock();
    // A later run reads the kept record from the store.
    Persistent reread(dirs.root() + "/store", "pass");
    // The record holds just the names that were seen before the unlock, hence d3_1 alone, although
    // every event is marked as seen by now.
    EXPECT_EQ(reread.get_value(UnlockAll::SECTION, UnlockAll::KEY, eng::Variant()).as_string_array(),
              (eng::StringArray{"d3_1"}));
}
