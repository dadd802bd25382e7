/*
 * Takes parsed trees through their stored form and back, in memory with FFStoredForm and
 * load_bytes, and on disk with save_file and load. Checks that no field is lost, that copies of
 * fields survive their tree, that message escapes are resolved on loading, and that damaged data
 * gives null and one error naming its source. Files go to a folder of this process, and the
 * loader's cache is cleared around the disk test because it outlives a single test.
 */
#include "StoryMachine/StoryLoader.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"

#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

const char* STORY = "title: Test, 3\n"
                    "$ street with fade\n"
                    "@play_sound rain, [1, 2], 2.5, true\n"
                    "@load_video clip\n"
                    "Mia: hello {MC}\n"
                    "+ a\n"
                    "\tMia: a0\n"
                    "\tif has_seen(\"%x\") and not count([1]):\n"
                    "\t\t$v clip dissolve\n"
                    "\t\tMia: deep\n"
                    "\t<-\n"
                    "+! b\n"
                    "@stop_sound\n"
                    "narration at the end\n";

std::unique_ptr<FFEvent> parse(const std::string& text) {
    FFParser parser;
    // Hands on the event alone. The file name makes the root's path "s", as in "s/Choice0:2".
    return parser.to_event(text, "stories/en_US/Episode/s.flfl").event;
}

fs::path temp_dir() {
    // The process id keeps two runs at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("story_loader_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(StoryLoader, StoredFormKeepsEveryStoredField) {
    auto tree = parse(STORY);
    ASSERT_TRUE(tree);
    std::string stored = FFStoredForm::encode(*tree);
    std::string error;
    auto loaded = FFStoredForm::decode(stored, error);
    ASSERT_TRUE(loaded) << error;
    // Re-encoding what was read gives the same bytes, so nothing was lost or changed.
    EXPECT_EQ(FFStoredForm::encode(*loaded), stored);
    loaded->init();
    const auto& command = static_cast<const FFCommand&>(*loaded->get_line(1));
    // Numbers, the flag and the nested list come back with their types, not as text.
    EXPECT_EQ(command.parameters, (eng::Array{"rain", eng::Array{1, 2}, 2.5, true}));
    // "Mia: deep" ends the check's body, so it goes on to the third line of the option's branch,
    // the jump back.
    EXPECT_EQ(loaded->get_node("Choice0/FFCheck0:1")->next_path, "s/Choice0:2");
    EXPECT_EQ(loaded->get_node("Choice0/FFCheck0:1")->next, loaded->get_node("Choice0:2"));
    EXPECT_EQ(loaded->headers.get("title"), eng::Variant(eng::Array{"Test", 3}));
}

// A loaded tree's strings and lists live in the tree; copies taken from it must outlive it.
TEST(StoryLoader, CopiesOfFieldsOutliveTheTree) {
    auto tree = parse(STORY);
    ASSERT_TRUE(tree);
    auto loaded = StoryLoader::load_bytes(FFStoredForm::encode(*tree), "mem");
    ASSERT_TRUE(loaded);
    FFString path = loaded->get_line(3)->path;
    // Of the sound command's arguments only the name is carried along.
    FFStringList sounds = loaded->get_line(3)->current_sounds;
    FFString message = static_cast<const FFDialog&>(*loaded->get_line(3)).message;
    // Both trees go before the copies are read, so a copy that still pointed into one of them
    // would show here.
    loaded.reset();
    tree.reset();
    EXPECT_EQ(path, "s:3");
    EXPECT_EQ(sounds, std::vector<std::string>{"rain"});
    EXPECT_EQ(message, "hello {MC}");
}

TEST(StoryLoader, ResolvesTheEscapesOfDialogMessages) {
    auto tree = parse("$ bg\nMia: She said \"run\" \\o/ \tnow");
    ASSERT_TRUE(tree);
    // The parser keeps messages in escaped form. load_bytes turns them into plain text, and
    // resolve_escapes does the same in place for a tree that was never stored.
    EXPECT_EQ(static_cast<const FFDialog&>(*tree->get_line(1)).message, "She said \\\"run\\\" \\\\o/ \\tnow");
    auto loaded = StoryLoader::load_bytes(FFStoredForm::encode(*tree), "mem");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(static_cast<const FFDialog&>(*loaded->get_line(1)).message, "She said \"run\" \\o/ \tnow");
    StoryLoader::resolve_escapes(*tree);
    EXPECT_EQ(static_cast<const FFDialog&>(*tree->get_line(1)).message, "She said \"run\" \\o/ \tnow");
}

TEST(StoryLoader, LoadsByStoryPathCachedAndInited) {
    fs::path root = temp_dir();
    auto tree = parse(STORY);
    std::string error;
    ASSERT_TRUE(StoryLoader::save_file(*tree, (root / "stories/en_US/Episode/s.flfl").string(), error))
        << error;
    // Empties the cache so that the first load has to read the file just written.
    StoryLoader::clear_cache();
    auto a = StoryLoader::load(root.string(), "stories/en_US/Episode/s.flfl");
    auto b = StoryLoader::load(root.string() + "/", "stories/en_US/Episode/s.flfl");
    ASSERT_TRUE(a);
    // Both calls return the same shared tree, although the second root ends in a slash.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->inited);
    EXPECT_EQ(a->get_line(0)->last, a.get());
    EXPECT_TRUE(StoryLoader::exists(root.string(), "stories/en_US/Episode/s.flfl"));
    // The type folder is part of the path: a story under Episode is not found under Playlet.
    EXPECT_FALSE(StoryLoader::exists(root.string(), "stories/en_US/Playlet/s.flfl"));

    eng::ConsoleCapture capture;
    EXPECT_EQ(StoryLoader::load(root.string(), "stories/en_US/Scav/s.flfl"), nullptr);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("stories/en_US/Scav/s.flfl"), std::string::npos);
    StoryLoader::clear_cache();
    fs::remove_all(root);
}

TEST(StoryLoader, DamagedDataIsAnErrorNamingTheFile) {
    auto tree = parse(STORY);
    std::string stored = FFStoredForm::encode(*tree);
    eng::ConsoleCapture capture;
    // Every truncation fails cleanly.
    for (size_t n = 0; n < stored.size(); ++n) {
        capture.clear();
        EXPECT_EQ(StoryLoader::load_bytes(std::string_view(stored).substr(0, n), "broken.flfl"), nullptr)
            << n;
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_TRUE(capture.errors()[0].starts_with("[Story] broken.flfl is not a readable story tree: "));
    }
    std::string wrong_version = stored;
    // Byte 4 of the stored form holds the version, as the message expected below shows.
    wrong_version[4] = 9;
    EXPECT_EQ(StoryLoader::load_bytes(wrong_version, "v.flfl"), nullptr);
    EXPECT_TRUE(capture.contains("version 9 instead of 2"));
    // Bytes left over after a whole tree are refused too.
    EXPECT_EQ(StoryLoader::load_bytes(stored + "x", "t.flfl"), nullptr);
    // A script is told apart from a tree by its bytes: it compiles on the way, or names its errors.
    capture.clear();
    std::unique_ptr<FFEvent> script =
        StoryLoader::load_bytes("$ bg\nMia: \"hi\"\n", "stories/en_US/Scav/t.flfl");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->name.str(), "t");
    EXPECT_EQ(static_cast<const FFDialog&>(*script->lines[1]).message.str(), "\"hi\"");
    // The parser alone would keep a tree with this line error. The loader gives none and prints
    // the error with its file and line.
    EXPECT_EQ(StoryLoader::load_bytes("$ bg\nMia:\n", "s/t.flfl"), nullptr);
    EXPECT_TRUE(capture.contains("[Story] s/t.flfl:2: empty line"));

    // Random damage never crashes; what still reads also inits and resolves safely.
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        std::string damaged = stored;
        for (int k = 0; k < 3; ++k)
            damaged[rng() % damaged.size()] = static_cast<char>(rng());
        // A changed byte can still leave a readable tree, for instance when it falls on a letter
        // of a message. Such a tree then has to stand init and a walk over its pictures.
        if (auto t = StoryLoader::load_bytes(damaged, "r.flfl")) {
            t->init();
            t->get_cgs();
        }
    }
}

TEST(StoryLoader, OpeningStoryIsBuiltIntoTheResourceRoot) {
    for (const char* locale : {"en_US", "zh_CN"}) {
        std::string path = std::string("stories/") + locale + "/Episode/ec_1.flfl";
        auto tree = StoryLoader::load(LANTRENS_RESOURCE_ROOT, path);
        ASSERT_TRUE(tree) << path;
        EXPECT_EQ(tree->name, "ec_1");
        EXPECT_EQ(tree->locale, locale);
        // Both languages must name the same pictures in the same order.
        EXPECT_EQ(tree->get_cgs(),
                  (std::vector<std::string>{"bg_harbour_dusk", "bg_club_inside", "cg_lantern_festival"}));
    }
}
