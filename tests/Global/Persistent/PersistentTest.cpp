/*
 * Writes values through one store and reads them through another on the same path, which shows
 * what reached the disk. A change is saved by set_value or erase_section itself, with no separate
 * save call. The tests cover the kinds of file a store can meet at start: none, plain text, one
 * encrypted with another phrase, and a path that cannot be written.
 */
#include "Global/Persistent/Persistent.h"

#include "../../support/TempUserDirs.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace eng;

namespace {

// The result of the read is dropped, so a missing file looks like an empty one; tests that depend
// on the file check its content.
std::string read(const std::string& path) {
    std::string out;
    Files::read_all(path, out);
    return out;
}

} // namespace

TEST(Persistent, FirstStartIsEmptyAndTheFirstWriteCreatesAnEncryptedFile) {
    TempUserDirs dirs;
    // Made before the store, so that messages from its constructor are caught.
    ConsoleCapture console;
    Persistent store;
    EXPECT_EQ(store.get_path(), dirs.game_dir() + "/Persistent");
    EXPECT_EQ(console.errors(), std::vector<std::string>{}) << "a first run is quiet";
    EXPECT_EQ(store.get_value("SaveManager", "latest_save_path", "").as_string(), "");
    // Asking for a missing value returns the default and does not create the file.
    EXPECT_FALSE(Files::exists(store.get_path()));

    store.set_value("data", "version", 100);
    std::string disk = read(store.get_path());
    EXPECT_EQ(disk.find("version"), std::string::npos) << "the file must not be readable as plain text";

    Persistent again;
    EXPECT_EQ(again.get_value("data", "version", -1), Variant(100));
}

TEST(Persistent, PlainFileIsReadAndEncryptedOnTheNextChange) {
    TempUserDirs dirs;
    Files::make_dirs(dirs.game_dir());
    std::string path = dirs.game_dir() + "/Persistent";
    ASSERT_EQ(Files::write_atomic(path, "[d1_1]\n\nseen=true\n"), OK);

    ConsoleCapture console;
    Persistent store;
    EXPECT_TRUE(console.contains("[Persistent] unrecognized persistent. create a new one."));
    EXPECT_EQ(store.get_value("d1_1", "seen", false), Variant(true));

    // A change in one section writes the whole store again, so the older section is encrypted with
    // it and its key can no longer be found in the bytes.
    store.set_value("Poster", "use_random_poster", true);
    EXPECT_EQ(read(path).find("seen"), std::string::npos);
    Persistent again;
    EXPECT_EQ(again.get_value("d1_1", "seen", false), Variant(true));
    EXPECT_EQ(again.get_value("Poster", "use_random_poster", false), Variant(true));
}

TEST(Persistent, AStoreOfAnotherPassPhraseIsKeptAsideBeforeItIsReplaced) {
    TempUserDirs dirs;
    std::string path = dirs.game_dir() + "/Persistent";
    {
        // The inner scope ends this store before its file is read and opened with the default
        // phrase.
        Persistent other(path, "another phrase");
        other.set_value("d1_1", "seen", true);
    }
    std::string original = read(path);

    ConsoleCapture console;
    Persistent store(path);
    EXPECT_TRUE(console.contains("failed with " + std::to_string(ERR_FILE_CORRUPT)));
    EXPECT_FALSE(store.has_section("d1_1"));
    EXPECT_EQ(read(path), original) << "loading alone changes nothing on disk";

    // The first change is what moves the unreadable file aside; its bytes must be found unchanged
    // at the new path, while the old path holds a store that opens with the default phrase.
    store.set_value("data", "version", 100);
    ASSERT_FALSE(store.get_kept_aside_path().empty());
    EXPECT_EQ(read(store.get_kept_aside_path()), original);
    EXPECT_EQ(Persistent(path).get_value("data", "version", -1), Variant(100));
}

TEST(Persistent, MessagesOfWritesAndErasures) {
    TempUserDirs dirs;
    Persistent store;
    ConsoleCapture console;
    store.set_value("Main", "current_poster", "res://p.png");
    EXPECT_FALSE(console.contains("[Persistent] Main.current_poster"));
    // Messages about single values are off by default, so the same call is silent before this and
    // printed after.
    store.print_enabled = true;
    store.set_value("Main", "current_poster", "res://q.png");
    EXPECT_TRUE(console.contains("[Persistent] Main.current_poster = res://q.png"));

    console.clear();
    // Erasing a section that does not exist is still reported.
    store.erase_section("NoSuchSection");
    EXPECT_TRUE(console.contains("[Persistent] erase [NoSuchSection]"));
    store.erase_section("Main");
    // A new store reads from disk, so the erasure must have been saved.
    EXPECT_FALSE(Persistent().has_section("Main"));
}

TEST(Persistent, AnUnwritableFolderKeepsValuesInMemoryAndSaysSo) {
    TempUserDirs dirs;
    // A file where the game folder should be: the folder can never be created.
    ASSERT_EQ(Files::write_atomic(dirs.game_dir(), "not a folder"), OK);
    ConsoleCapture console;
    Persistent store;
    store.set_value("data", "version", 100);
    EXPECT_TRUE(console.contains("[Persistent] saving " + store.get_path() + " failed with"));
    // The failed save does not undo the change: the same store still answers with the new value.
    EXPECT_EQ(store.get_value("data", "version", -1), Variant(100));
}
