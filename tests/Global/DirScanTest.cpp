/*
 * Builds a small folder tree and checks that DirScan::get_exported_files searches it with its
 * subfolders and maps each matching file's base name to its path.
 */
#include "Global/DirScan.h"

#include "../support/TempUserDirs.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(DirScan, ListsByExtensionAndImportRecordsStandForTheirFiles) {
    TempUserDirs dirs;
    const std::string d = dirs.root() + "/scan";
    for (const char* f :
         {"a.png", "sub/b.png.import", "sub/c.ogv", "sub/deep/d.txt", ".hidden/e.png", "f.wav"}) {
        Files::make_dirs(Files::parent_dir(d + "/" + f));
        ASSERT_EQ(Files::write_atomic(d + "/" + f, "x"), OK);
    }
    // On disk there is just b.png.import, yet the result names b.png. The hidden folder is
    // skipped, and an extension matches with or without its dot.
    auto found = DirScan::get_exported_files(d, {"png", ".ogv"});
    EXPECT_EQ(found, (std::map<std::string, std::string>{
                         {"a", d + "/a.png"}, {"b", d + "/sub/b.png"}, {"c", d + "/sub/c.ogv"}}));
    EXPECT_TRUE(DirScan::get_exported_files(d + "/missing", {"png"}).empty());
}
