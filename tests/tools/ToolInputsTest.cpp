// Every command of lantrens-tool that reads a file, given a folder, a device or a FIFO where the file
// should be: a message naming the path and exit status 1, never a crash, a wait or an endless read.
#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(ToolInputs, FoldersDevicesAndFifosAreRefusedWithTheirPath) {
    TempUserDirs dirs;
    const std::string folder = dirs.root() + "/folder";
    const std::string fifo = dirs.root() + "/fifo";
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A content folder whose city is a device.
    const fs::path content = fs::path(dirs.root()) / "content";
    fs::create_directories(content / "sim");
    fs::create_symlink("/dev/zero", content / "sim" / "sim.yaml");
    const std::string city = (content / "sim" / "sim.yaml").string();
    const std::string script = dirs.root() + "/script.txt";
    std::ofstream(script) << "new-game\n";

    struct Case {
        std::string args;
        std::string path;
    };
    const Case cases[] = {
        {"story check /dev/zero", "/dev/zero"},
        {"story check " + fifo, fifo},
        {"story dump /dev/zero", "/dev/zero"},
        {"story compile /dev/zero -o " + dirs.root() + "/out.flfl", "/dev/zero"},
        {"story compile " + fifo + " -o " + dirs.root() + "/out.flfl", fifo},
        {"sim check " + content.string(), city},
        {"sim run --content " + content.string() + " " + script, city},
        {"sim run /dev/zero", "/dev/zero"},
        {"sim run " + folder, folder},
        {"save dump /dev/zero", "/dev/zero"},
        {"save dump " + folder, folder},
        {"save dump " + fifo, fifo},
        {"store dump --file " + fifo, fifo},
    };
    for (const Case& c : cases) {
        const ToolResult r = run_tool("timeout 60 " + std::string(LANTRENS_TOOL) + " " + c.args + " 2>&1");
        EXPECT_EQ(r.status, 1) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.path + ":"), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_TRUE(fs::is_directory(folder));
}
