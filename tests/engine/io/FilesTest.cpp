/*
 * Checks the file helpers: atomic writes and how they fail, error codes, folder operations, and
 * the splitting of paths and temporary names. The tests that touch the disk each get a folder of
 * their own. They list it after a write to see whether a temporary file stayed behind, since an
 * atomic write goes through a temporary file and a rename. A failed write must leave both the old
 * content and the list of entries as they were.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;

namespace {

// Gives each test an empty folder, which is removed again afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folders.
        dir_ = (std::filesystem::temp_directory_path() /
                ("files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "_" + std::to_string(::getpid())))
                   .string();
        // An aborted run with the same process id may have left its folder.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // Write permission is restored first, because a test may have ended while the folder was
    // read-only, and then its entries could not be deleted.
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return Files::join(dir_, name); }
    // Files come first and folders after them, so one comparison shows anything left over,
    // temporary files included.
    std::vector<std::string> entries() const {
        std::vector<std::string> files, dirs;
        Files::list_dir(dir_, files, dirs);
        files.insert(files.end(), dirs.begin(), dirs.end());
        return files;
    }
    // The result code is dropped: a file that cannot be read gives an empty string, which then
    // fails the caller's comparison.
    std::string read(const std::string& name) const {
        std::string out;
        Files::read_all(path(name), out);
        return out;
    }

    std::string dir_;
};

} // namespace

TEST_F(FilesTest, WriteAtomicReplacesAndLeavesNoTemporary) {
    ASSERT_EQ(Files::write_atomic(path("f"), "old"), OK);
    ASSERT_EQ(Files::write_atomic(path("f"), "new"), OK);
    EXPECT_EQ(read("f"), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileWhole) {
    ASSERT_EQ(Files::write_atomic(path("f"), "old content"), OK);
    // A file size limit makes write() fail half way, as a full disk would.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Ignoring SIGXFSZ makes write() return an error at the limit; by default the signal would end
    // the process. The old limit is kept because it applies to the whole process and so to later
    // tests.
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // Only the soft limit is lowered, as a process may raise that again up to the hard one. The
    // 100000 bytes written below go well past 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Error err = Files::write_atomic(path("f"), std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(err, ERR_FILE_CANT_WRITE);
    EXPECT_EQ(read("f"), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

// A file cannot be renamed over a folder, so the write gets as far as its last step and then has
// to clean up.
TEST_F(FilesTest, FailedRenameRemovesTheTemporary) {
    ASSERT_EQ(Files::make_dirs(path("target/inner")), OK);
    EXPECT_NE(Files::write_atomic(path("target"), "x"), OK);
    EXPECT_TRUE(Files::is_dir(path("target/inner")));
    EXPECT_EQ(entries(), std::vector<std::string>{"target"});
}

TEST_F(FilesTest, ReadOnlyFolderRefusesTheWrite) {
    // Permission bits do not stop root, so the refusal could not be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(Files::write_atomic(path("f"), "old"), OK);
    ::chmod(dir_.c_str(), 0555);
    // The file itself may still be written, but the folder takes no new entries, and the temporary
    // file would be one.
    EXPECT_EQ(Files::write_atomic(path("f"), "new"), ERR_FILE_NO_PERMISSION);
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(read("f"), "old");
}

TEST_F(FilesTest, ErrorsOfMissingAndTooLargeFiles) {
    std::string out = "kept";
    EXPECT_EQ(Files::read_all(path("none"), out), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(Files::write_atomic(path("no/such/dir/f"), "x"), ERR_FILE_NOT_FOUND);
    ASSERT_EQ(Files::write_atomic(path("f"), "0123456789"), OK);
    // The file has 10 bytes and the limit is 9. The output must keep its earlier content on
    // failure.
    EXPECT_EQ(Files::read_all(path("f"), out, 9), ERR_FILE_TOO_LARGE);
    EXPECT_EQ(out, "kept");
    // A folder exists but cannot be read as a file, so the code differs from that of a missing
    // path.
    EXPECT_EQ(Files::read_all(dir_, out), ERR_FILE_CANT_OPEN);
    EXPECT_EQ(Files::remove(path("none")), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(Files::rename(path("none"), path("other")), ERR_FILE_NOT_FOUND);
    // A regular file already has this name, unlike an existing folder, which make_dirs accepts.
    EXPECT_EQ(Files::make_dirs(path("f")), ERR_ALREADY_EXISTS);
    // 0 stands for a time that could not be read.
    EXPECT_EQ(Files::modified_time(path("none")), 0);
}

TEST_F(FilesTest, FolderOperations) {
    ASSERT_EQ(Files::make_dirs(path("a/b/c")), OK);
    EXPECT_EQ(Files::make_dirs(path("a/b/c")), OK);
    ASSERT_EQ(Files::write_atomic(path("a/z.lntsav"), "1"), OK);
    ASSERT_EQ(Files::write_atomic(path("a/y.png"), "2"), OK);
    std::vector<std::string> files, dirs;
    ASSERT_EQ(Files::list_dir(path("a"), files, dirs), OK);
    // The names come back sorted: z.lntsav was written first and is listed second.
    EXPECT_EQ(files, (std::vector<std::string>{"y.png", "z.lntsav"}));
    EXPECT_EQ(dirs, std::vector<std::string>{"b"});
    EXPECT_EQ(Files::list_dir(path("none"), files, dirs), ERR_FILE_NOT_FOUND);
    ASSERT_EQ(Files::rename(path("a/z.lntsav"), path("a/x.lntsav")), OK);
    EXPECT_FALSE(Files::exists(path("a/z.lntsav")));
    // A lower bound that a time in seconds since the epoch passes, while 0 or a small count does
    // not.
    EXPECT_GT(Files::modified_time(path("a/x.lntsav")), 1600000000);
    EXPECT_EQ(Files::remove(path("a/x.lntsav")), OK);
    EXPECT_NE(Files::remove(path("a/b")), OK) << "a folder that is not empty stays";
}

TEST(Files, PathPieces) {
    struct Case {
        const char* path;
        const char *file, *base, *ext, *parent;
    };
    // Only the last dot starts an extension, and a dot at the front of a name starts none. A path
    // ending in a slash has an empty file name, and its parent is "a", not "a/b".
    const Case cases[] = {
        {"a/b/Save1.lntsav", "Save1.lntsav", "Save1", "lntsav", "a/b"},
        {"a/b/Save1.lntsav.png", "Save1.lntsav.png", "Save1.lntsav", "png", "a/b"},
        {"/Persistent", "Persistent", "Persistent", "", "/"},
        {"a/.hidden", ".hidden", ".hidden", "", "a"},
        {"name", "name", "name", "", ""},
        {"a/b/", "", "", "", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::file_name(c.path), c.file) << c.path;
        EXPECT_EQ(Files::base_name(c.path), c.base) << c.path;
        EXPECT_EQ(Files::extension(c.path), c.ext) << c.path;
        EXPECT_EQ(Files::parent_dir(c.path), c.parent) << c.path;
    }
    EXPECT_EQ(Files::join("a", "b"), "a/b");
    // Slashes on both sides of the joint become one.
    EXPECT_EQ(Files::join("a/", "/b"), "a/b");
    EXPECT_EQ(Files::join("", "b"), "b");
    EXPECT_EQ(Files::join("/", "b"), "/b");
}

TEST_F(FilesTest, TempNamesAreToldApartFromOtherFiles) {
    struct Case {
        const char* name;
        const char* target;
        long pid;
    };
    // A temporary name is a dot, the target, ".tmp" and three numbers joined by underscores, the
    // first being the process id. The last ".tmp" counts, so ".a.tmp.b.tmp1_2_3" belongs to
    // "a.tmp.b". A missing dot, an empty target, a missing number or anything after the last
    // number makes it an ordinary file.
    const Case cases[] = {
        {".Save1.lntsav.tmp123_456_7", "Save1.lntsav", 123},
        {".Save1.lntsav.png.tmp9_0_12", "Save1.lntsav.png", 9},
        {".a.tmp.b.tmp1_2_3", "a.tmp.b", 1},
        {"Save1.lntsav.tmp1_2_3", nullptr, 0},
        {".Save1.lntsav.tmp", nullptr, 0},
        {".Save1.lntsav.tmp1_2", nullptr, 0},
        {".Save1.lntsav.tmpa_2_3", nullptr, 0},
        {".Save1.lntsav.tmp1_2_3x", nullptr, 0},
        {".Save1.lntsav.tmp1__3", nullptr, 0},
        {"..tmp1_2_3", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string target;
        long pid = 0;
        EXPECT_EQ(Files::parse_temp_name(c.name, &target, &pid), c.target != nullptr) << c.name;
        // The outputs are looked at only for names that parse.
        if (c.target) {
            EXPECT_EQ(target, c.target) << c.name;
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}
