/*
 * Checks how asset paths are sorted into pictures, videos and posters, and how a folder scan, a
 * saved catalogue and the command line tool turn them into lookups by name. The scan and tool
 * tests fill temporary folders with files that hold just "x", so the path alone decides the
 * result. A scanned catalogue is saved and read back by a second loader, which must end up with
 * equal dictionaries. Another test reads the catalogue in the resource root.
 */
#include "Data/FileLoader/FileLoader.h"

#include "../../support/RunTool.h"
#include "../../support/TempUserDirs.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

using namespace eng;
using Kind = FileLoader::Kind;

TEST(FileLoader, Classification) {
    struct Case {
        const char* path;
        Kind kind;
    };
    // A picture needs an images folder and a lower-case .png, while a video goes by its extension
    // in whatever folder it lies. In a posters folder a video extension still wins, and
    // "rain_night_png" counts as a poster without a dot. With images/posters/a.png the outer
    // images folder decides.
    const std::vector<Case> cases{
        {"assets/main/images/rain_night.png", Kind::PICTURE},
        {"assets/set_2/images/deep/er/cg01.png", Kind::PICTURE},
        {"assets/main/pictures/rain_night.png", Kind::NONE},
        {"assets/main/rain_night.png", Kind::NONE},
        {"assets/two words/images/a.png", Kind::NONE},
        {"assets/main/images/.png", Kind::NONE},
        {"assets/main/images/a.jpg", Kind::NONE},
        {"assets/main/images/a.PNG", Kind::NONE},
        {"assets/video/op.ogv", Kind::VIDEO},
        {"assets/main/images/op.webm", Kind::VIDEO},
        {"assets/x/y/z/clip.mp4", Kind::VIDEO},
        {"assets/x/clip.mp4.txt", Kind::NONE},
        {"assets/main/posters/rain_night.png", Kind::POSTER},
        {"assets/main/posters/rain_night_png", Kind::POSTER},
        {"assets/main/posters/teaser.webm", Kind::VIDEO},
        {"assets/main/posters/.png", Kind::NONE},
        {"assets/main/images/posters/a.png", Kind::PICTURE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileLoader::classify(c.path), c.kind) << c.path;
}

TEST(FileLoader, ScanStoreAndLoad) {
    TempUserDirs dirs;
    const std::string root = dirs.root() + "/res";
    // Two files share the stem cg01 to test which one wins. The .import file, the two hidden paths
    // and loose.png must leave no entry.
    for (const char* f :
         {"assets/a/images/cg01.png", "assets/a/images/cg01.png.import", "assets/b/video/cg01.ogv",
          "assets/a/images/.hidden.png", "assets/a/posters/rain.png", "assets/a/loose.png",
          "assets/a/images/sub/op.webm", "assets/.git/images/secret.png"}) {
        Files::make_dirs(Files::parent_dir(root + "/" + f));
        ASSERT_EQ(Files::write_atomic(root + "/" + f, "x"), OK);
    }
    FileLoader loader;
    ASSERT_TRUE(loader.update(root));
    EXPECT_EQ(loader.get_cg("cg01"), "assets/b/video/cg01.ogv") << "the later file in the scan wins";
    EXPECT_EQ(loader.get_cg("op", "Android"), "assets/a/images/sub/op.webm");
    EXPECT_EQ(loader.get_cg_names(), (StringArray{"cg01", "op"}));
    EXPECT_EQ(loader.get_cg("loose"), "");
    // Posters have their own dictionary, so a poster's name is not found among the CGs.
    EXPECT_FALSE(loader.has_cg("rain"));
    EXPECT_EQ(loader.get_poster("rain"), "assets/a/posters/rain.png");

    ASSERT_EQ(loader.save(root + "/catalogue.ini"), OK);
    // A fresh loader makes sure that the entries come from the file and not from the scan.
    FileLoader read;
    ASSERT_EQ(read.load(root + "/catalogue.ini"), OK);
    EXPECT_EQ(read.get_cg_dict(), loader.get_cg_dict());
    EXPECT_EQ(read.get_poster_dict(), loader.get_poster_dict());

    ConsoleCapture console;
    // A failed scan empties the catalogue, unlike a failed load, which is checked below. The
    // message names the assets folder because that is what update opens under the given root.
    EXPECT_FALSE(loader.update(dirs.root() + "/nowhere"));
    EXPECT_TRUE(console.contains("Could not open directory " + dirs.root() + "/nowhere/assets"));
    EXPECT_TRUE(loader.cgs.empty());
    EXPECT_NE(read.load(dirs.root() + "/nowhere.ini"), OK);
    EXPECT_FALSE(read.cgs.empty()) << "a failed load keeps what was there";
}

TEST(FileLoader, TheBuildLeavesACatalogueInTheResourceRoot) {
    FileLoader loader;
    ASSERT_EQ(loader.load(std::string(LANTRENS_RESOURCE_ROOT) + "/catalogue.ini"), OK);
    EXPECT_EQ(loader.get_cg("test_red"), "assets/main/images/test_red.png");
    EXPECT_EQ(loader.get_poster("rain_night"), "assets/main/posters/rain_night.png");
    // Catalogue paths are relative to the resource root, so the root is put in front to reach the
    // file.
    EXPECT_TRUE(Files::exists(std::string(LANTRENS_RESOURCE_ROOT) + "/" + loader.get_cg("test_red")));
}

TEST(FileLoader, CatalogueBuildCommand) {
    TempUserDirs dirs;
    Files::make_dirs(dirs.root() + "/assets/m/images");
    ASSERT_EQ(Files::write_atomic(dirs.root() + "/assets/m/images/a.png", "x"), OK);
    const std::string out = dirs.root() + "/cat.ini";
    // Standard error is joined to the output, so a failing run shows its message in r.out.
    ToolResult r =
        run_tool(std::string(LANTRENS_TOOL) + " catalogue build " + dirs.root() + " -o " + out + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    FileLoader loader;
    ASSERT_EQ(loader.load(out), OK);
    EXPECT_EQ(loader.get_cg("a"), "assets/m/images/a.png");

    r = run_tool(std::string(LANTRENS_TOOL) + " catalogue build " + dirs.root() + "/none 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(dirs.root() + "/none/assets:1: "), std::string::npos) << r.out;
}
