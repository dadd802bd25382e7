/*
 * Checks how UserDirs picks the documents, game, data and executable folders. The fixture moves
 * HOME and XDG_CONFIG_HOME into a scratch folder named after the process id, so the answers depend
 * on the variables and the user-dirs.dirs file a test sets, not on the account running it. Each
 * test changes one source at a time and asks again, which works only if UserDirs looks at its
 * sources afresh on every call.
 */
#include "engine/io/UserDirs.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace eng;

namespace {

class UserDirsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. A folder left by an
        // earlier process with the same id is cleared first.
        root_ = (std::filesystem::temp_directory_path() / ("dirs_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ + "/config");
        for (const char* name :
             {"LANTRENS_DOCUMENTS_DIR", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, so that TearDown can tell it from one set to
            // an empty string.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("HOME", (root_ + "/home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, v] : saved_) {
            if (v)
                ::setenv(name.c_str(), v->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::filesystem::remove_all(root_);
    }
    void user_dirs(const std::string& text) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(Files::write_atomic(root_ + "/config/user-dirs.dirs", text), OK);
    }

    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace

TEST_F(UserDirsTest, DocumentsFolderInOrderOfPrecedence) {
    const std::string home = root_ + "/home";
    EXPECT_EQ(UserDirs::documents_dir(), home + "/Documents");

    user_dirs("# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(UserDirs::documents_dir(), home + "/Dokumente");
    user_dirs("XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    EXPECT_EQ(UserDirs::documents_dir(), "/srv/docs");
    // "$HOME/" names the home folder itself, so the answer falls back to Documents.
    user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    EXPECT_EQ(UserDirs::documents_dir(), home + "/Documents")
        << "an entry of the home folder is switched off";

    ::setenv("XDG_DOCUMENTS_DIR", "/env/docs", 1);
    EXPECT_EQ(UserDirs::documents_dir(), "/env/docs");
    ::setenv("LANTRENS_DOCUMENTS_DIR", (root_ + "/mine").c_str(), 1);
    EXPECT_EQ(UserDirs::documents_dir(), root_ + "/mine");
    EXPECT_EQ(UserDirs::game_dir(), root_ + "/mine/Lantrens");
}

TEST_F(UserDirsTest, DataAndExecutableFolders) {
    EXPECT_EQ(UserDirs::user_data_dir(), root_ + "/home/.local/share/lantrens");
    ::setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    EXPECT_EQ(UserDirs::user_data_dir(), root_ + "/data/lantrens");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME counts as unset, so the default under HOME returns.
    EXPECT_EQ(UserDirs::user_data_dir(), root_ + "/home/.local/share/lantrens");
    const std::string exe = UserDirs::executable_dir();
    EXPECT_TRUE(Files::is_dir(exe)) << exe;
    EXPECT_TRUE(Files::exists(Files::join(exe, "unit_tests")));
}
