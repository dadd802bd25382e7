#include "engine/io/Files.h"

#include "engine/io/FileLayer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = (std::filesystem::temp_directory_path() /
                ("files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "_" + std::to_string(::getpid())))
                   .string();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0755);
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return Files::join(dir_, name); }
    std::vector<std::string> entries() const {
        std::vector<std::string> files, dirs;
        Files::list_dir(dir_, files, dirs);
        files.insert(files.end(), dirs.begin(), dirs.end());
        return files;
    }
    std::string read(const std::string& name) const {
        std::string out;
        Files::read_all(path(name), out);
        return out;
    }

    std::string dir_;
};

// The atomic write's calls, replayed on a model of a disk that keeps only what was flushed: a file's
// bytes once the file is fsynced, its folder's names once the folder is fsynced. A power loss after
// any prefix of the calls leaves what the model says.
class PowerLossLayer : public FileLayer {
public:
    PowerLossLayer(bool skip_file_sync, bool skip_dir_sync)
        : skip_file_sync_(skip_file_sync), skip_dir_sync_(skip_dir_sync) {}

    int open(const char* path, int flags, int mode) override {
        const int fd = FileLayer::open(path, flags, mode);
        if (fd >= 0) {
            dirs_[fd] = (flags & O_DIRECTORY) != 0;
            calls_.push_back({Call::OPEN, fd, dirs_[fd], path, {}});
        }
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        const ssize_t n = FileLayer::write(fd, data, size);
        if (n > 0)
            calls_.push_back({Call::WRITE, fd, false, std::string(static_cast<const char*>(data), n), {}});
        return n;
    }
    int fsync(int fd) override {
        // A layer that skips a flush stands for a write_atomic without it.
        if (dirs_[fd] ? skip_dir_sync_ : skip_file_sync_)
            return 0;
        calls_.push_back({Call::FSYNC, fd, dirs_[fd], {}, {}});
        return FileLayer::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        const int r = FileLayer::rename(from, to);
        if (r == 0)
            calls_.push_back({Call::RENAME, -1, false, from, to});
        return r;
    }
    int unlink(const char* path) override {
        calls_.push_back({Call::UNLINK, -1, false, path, {}});
        return FileLayer::unlink(path);
    }

    size_t calls() const { return calls_.size(); }

    // What `target` holds after a power loss that followed the first `count` calls, when it held `old`
    // (flushed) before them; nullopt when it is gone.
    std::optional<std::string> after_power_loss(size_t count, const std::string& target,
                                                const std::string& old) const {
        struct Inode {
            std::string pending, flushed;
        };
        std::vector<Inode> inodes{{old, old}};
        std::map<std::string, size_t> names{{target, 0}}, flushed_names = names;
        std::map<int, size_t> open_files;
        for (size_t i = 0; i < count; ++i) {
            const Call& c = calls_[i];
            switch (c.kind) {
            case Call::OPEN:
                if (!c.dir) {
                    inodes.push_back({});
                    names[c.a] = open_files[c.fd] = inodes.size() - 1;
                }
                break;
            case Call::WRITE:
                inodes[open_files.at(c.fd)].pending += c.a;
                break;
            case Call::FSYNC:
                if (c.dir)
                    flushed_names = names;
                else
                    inodes[open_files.at(c.fd)].flushed = inodes[open_files.at(c.fd)].pending;
                break;
            case Call::RENAME:
                names[c.b] = names.at(c.a);
                names.erase(c.a);
                break;
            case Call::UNLINK:
                names.erase(c.a);
                break;
            }
        }
        auto it = flushed_names.find(target);
        if (it == flushed_names.end())
            return std::nullopt;
        return inodes[it->second].flushed;
    }

private:
    struct Call {
        enum Kind { OPEN, WRITE, FSYNC, RENAME, UNLINK } kind;
        // Descriptors are reused: whether this one is a folder is kept with each call.
        int fd;
        bool dir;
        std::string a, b;
    };
    bool skip_file_sync_, skip_dir_sync_;
    std::map<int, bool> dirs_; // of the descriptors open now
    std::vector<Call> calls_;
};

} // namespace

TEST_F(FilesTest, APowerLossLeavesTheOldOrTheNewFileAndASkippedFlushIsCaught) {
    struct Case {
        const char* name;
        bool skip_file_sync, skip_dir_sync;
        bool sound;
    };
    const Case cases[] = {
        {"every flush made", false, false, true},
        {"the file's flush skipped", true, false, false},
        {"the folder's flush skipped", false, true, false},
    };
    const std::string old_text = "old content", new_text(70000, 'n');
    for (const Case& c : cases) {
        ASSERT_EQ(Files::write_atomic(path("f"), old_text), OK);
        PowerLossLayer layer(c.skip_file_sync, c.skip_dir_sync);
        FileLayer* previous = FileLayer::install(&layer);
        const Error err = Files::write_atomic(path("f"), new_text);
        FileLayer::install(previous);
        ASSERT_EQ(err, OK) << c.name;

        // Sound: every moment leaves the old or the new file, and the finished write is the new one.
        bool sound = layer.after_power_loss(layer.calls(), path("f"), old_text) == new_text;
        for (size_t k = 0; k <= layer.calls(); ++k) {
            const std::optional<std::string> left = layer.after_power_loss(k, path("f"), old_text);
            sound = sound && (left == old_text || left == new_text);
        }
        EXPECT_EQ(sound, c.sound) << c.name;
        EXPECT_EQ(read("f"), new_text) << c.name;
    }
}

TEST_F(FilesTest, OnlyRegularFilesAreReadOrReplaced) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(Files::make_dirs(path("dir/inner")), OK);
    std::string out = "kept";
    // A FIFO without a writer would block the open and a device would never end: neither is read.
    for (const std::string& p : {path("fifo"), path("dir"), std::string("/dev/zero")}) {
        EXPECT_EQ(Files::read_all(p, out), ERR_FILE_CANT_OPEN) << p;
        EXPECT_EQ(out, "kept") << p;
    }
    EXPECT_EQ(Files::read_error_text(ERR_FILE_CANT_OPEN), "not a regular file");
    for (const std::string& p : {path("fifo"), path("dir")})
        EXPECT_EQ(Files::write_atomic(p, "x"), ERR_FILE_CANT_OPEN) << p;
    EXPECT_TRUE(Files::is_dir(path("dir/inner")));
    EXPECT_FALSE(Files::is_regular_file(path("fifo")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"fifo", "dir"}));
}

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
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Error err = Files::write_atomic(path("f"), std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(err, ERR_FILE_CANT_WRITE);
    EXPECT_EQ(read("f"), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"f"});
}

TEST_F(FilesTest, FailedRenameRemovesTheTemporary) {
    ASSERT_EQ(Files::make_dirs(path("target/inner")), OK);
    EXPECT_NE(Files::write_atomic(path("target"), "x"), OK);
    EXPECT_TRUE(Files::is_dir(path("target/inner")));
    EXPECT_EQ(entries(), std::vector<std::string>{"target"});
}

TEST_F(FilesTest, ReadOnlyFolderRefusesTheWrite) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(Files::write_atomic(path("f"), "old"), OK);
    ::chmod(dir_.c_str(), 0555);
    EXPECT_EQ(Files::write_atomic(path("f"), "new"), ERR_FILE_NO_PERMISSION);
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(read("f"), "old");
}

TEST_F(FilesTest, ErrorsOfMissingAndTooLargeFiles) {
    std::string out = "kept";
    EXPECT_EQ(Files::read_all(path("none"), out), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(Files::write_atomic(path("no/such/dir/f"), "x"), ERR_FILE_NOT_FOUND);
    ASSERT_EQ(Files::write_atomic(path("f"), "0123456789"), OK);
    EXPECT_EQ(Files::read_all(path("f"), out, 9), ERR_FILE_TOO_LARGE);
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(Files::read_all(dir_, out), ERR_FILE_CANT_OPEN);
    EXPECT_EQ(Files::remove(path("none")), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(Files::rename(path("none"), path("other")), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(Files::make_dirs(path("f")), ERR_ALREADY_EXISTS);
    EXPECT_EQ(Files::modified_time(path("none")), 0);
}

TEST_F(FilesTest, FolderOperations) {
    ASSERT_EQ(Files::make_dirs(path("a/b/c")), OK);
    EXPECT_EQ(Files::make_dirs(path("a/b/c")), OK);
    ASSERT_EQ(Files::write_atomic(path("a/z.lntsav"), "1"), OK);
    ASSERT_EQ(Files::write_atomic(path("a/y.png"), "2"), OK);
    std::vector<std::string> files, dirs;
    ASSERT_EQ(Files::list_dir(path("a"), files, dirs), OK);
    EXPECT_EQ(files, (std::vector<std::string>{"y.png", "z.lntsav"}));
    EXPECT_EQ(dirs, std::vector<std::string>{"b"});
    EXPECT_EQ(Files::list_dir(path("none"), files, dirs), ERR_FILE_NOT_FOUND);
    ASSERT_EQ(Files::rename(path("a/z.lntsav"), path("a/x.lntsav")), OK);
    EXPECT_FALSE(Files::exists(path("a/z.lntsav")));
    EXPECT_GT(Files::modified_time(path("a/x.lntsav")), 1600000000);
    EXPECT_EQ(Files::remove(path("a/x.lntsav")), OK);
    EXPECT_NE(Files::remove(path("a/b")), OK) << "a folder that is not empty stays";
}

TEST(Files, PathPieces) {
    struct Case {
        const char* path;
        const char *file, *base, *ext, *parent;
    };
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
        if (c.target) {
            EXPECT_EQ(target, c.target) << c.name;
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}
