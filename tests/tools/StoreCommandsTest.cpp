/*
 * Runs the tool's store commands as separate processes and judges them by exit status, printed
 * text and the bytes left on disk. A value set by one run is read back by a later one, so only the
 * store file links the two. In these cases status 1 means that a value or a file was refused, and
 * 2 that the command line itself was wrong.
 */
#include "../support/RunTool.h"
#include "../support/TempUserDirs.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Drops stderr, so `out` holds the dump alone; a test that looks for an error message builds its
// command with 2>&1 instead.
std::string tool(const std::string& args) {
    return std::string(LANTRENS_TOOL) + " " + args + " 2>/dev/null";
}

} // namespace

TEST(StoreCommands, SetThenDumpShowsTheValueAndTheFileIsNotPlainText) {
    TempUserDirs dirs;
    EXPECT_EQ(run_tool(tool("store set data version 100")).status, 0);
    ToolResult dump = run_tool(tool("store dump"));
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find("[data]"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("version=100"), std::string::npos) << dump.out;

    // Without --file the store is Persistent in the game folder. The key the dump has just shown
    // must not be found in its raw bytes.
    std::string disk;
    ASSERT_EQ(Files::read_all(dirs.game_dir() + "/Persistent", disk), OK);
    EXPECT_EQ(disk.find("version"), std::string::npos);
}

TEST(StoreCommands, APlainStoreIsAcceptedAndEncryptedOnTheNextChange) {
    TempUserDirs dirs;
    std::string path = dirs.root() + "/store";
    ASSERT_EQ(Files::write_atomic(path, "[d1_1]\n\nseen=true\n"), OK);
    EXPECT_NE(run_tool(tool("store dump --file " + path)).out.find("seen=true"), std::string::npos);
    // The single quotes are for the shell; the double quotes inside reach the tool as part of the
    // value. Setting a key in Main rewrites the other sections too, so `seen` of d1_1 is no longer
    // readable on disk but still dumped.
    EXPECT_EQ(run_tool(tool("store set --file " + path + " Main current_poster '\"p.png\"'")).status, 0);
    std::string disk;
    Files::read_all(path, disk);
    EXPECT_EQ(disk.find("seen"), std::string::npos);
    ToolResult dump = run_tool(tool("store dump --file " + path));
    EXPECT_NE(dump.out.find("seen=true"), std::string::npos);
    EXPECT_NE(dump.out.find("current_poster=\"p.png\""), std::string::npos);
}

TEST(StoreCommands, BadInputIsRefusedAndChangesNothing) {
    TempUserDirs dirs;
    ASSERT_EQ(run_tool(tool("store set data version 100")).status, 0);
    // An unclosed list, a null and a section name holding "]" end with 1; too few arguments and an
    // unknown subcommand end with 2.
    struct Case {
        const char* args;
        int status;
    } cases[] = {
        {"store set data version '[1, 2'", 1},
        {"store set data version null", 1},
        {"store set 'da]ta' version 1", 1},
        {"store set data", 2},
        {"store frobnicate", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_tool(tool(c.args)).status, c.status) << c.args;
    EXPECT_NE(run_tool(tool("store dump")).out.find("version=100"), std::string::npos);
}

TEST(StoreCommands, AStoreOfAnotherPassPhraseFailsTheDump) {
    TempUserDirs dirs;
    std::string path = dirs.root() + "/store";
    // The hex escapes end at "L" and "g", which are not hex digits; a letter from a to f straight
    // after one would become part of it.
    ASSERT_EQ(Files::write_atomic(
                  path, std::string("\x89LNTENC\x01garbage-garbage-garbage-garbage-garbage-garbage")),
              OK);
    EXPECT_EQ(run_tool(tool("store dump --file " + path)).status, 1);
}

TEST(StoreCommands, OnlyTheGivenRegularFileIsTouched) {
    TempUserDirs dirs;
    const std::string folder = dirs.root() + "/folder";
    // The expected failure shows that write_atomic makes no parent folder, which is why make_dirs
    // comes before the second try.
    ASSERT_EQ(Files::write_atomic(folder + "/inside", "kept"), ERR_FILE_NOT_FOUND);
    ASSERT_EQ(Files::make_dirs(folder), OK);
    ASSERT_EQ(Files::write_atomic(folder + "/inside", "kept"), OK);
    // Two levels are absent, so a tool that made folders on its own would leave "new" behind,
    // which is looked for below.
    const std::string missing = dirs.root() + "/new/deeper/store";
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"store set --file " + folder + " data version 1", folder + ":0: not a regular file"},
        {"store dump --file " + folder, folder + ":0: not a regular file"},
        {"store dump --file " + missing, missing + ":0: no such file"},
        {"store set --file " + missing + " data version 1", missing + ":0: no such folder"},
        {"store dump --file /dev/zero", "/dev/zero:0: not a regular file"},
    };
    for (const Case& c : cases) {
        ToolResult r = run_tool(std::string(LANTRENS_TOOL) + " " + c.args + " 2>&1");
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    // Nothing moved aside, no folder made.
    std::vector<std::string> files, subdirs;
    ASSERT_EQ(Files::list_dir(dirs.root(), files, subdirs), OK);
    // A folder renamed out of the way under a longer name would still start with "folder"; names
    // that start otherwise are let through.
    for (const auto& names : {files, subdirs})
        for (const std::string& name : names)
            EXPECT_TRUE(name == "folder" || !name.starts_with("folder")) << name;
    EXPECT_FALSE(Files::exists(dirs.root() + "/new"));
    std::string inside;
    EXPECT_EQ(Files::read_all(folder + "/inside", inside), OK);
    EXPECT_EQ(inside, "kept");

    // An absent file in an existing folder is no error for set: the store is made there.
    const std::string fresh = dirs.root() + "/store";
    EXPECT_EQ(run_tool(tool("store set --file " + fresh + " data version 1")).status, 0);
    EXPECT_NE(run_tool(tool("store dump --file " + fresh)).out.find("version=1"), std::string::npos);
}
