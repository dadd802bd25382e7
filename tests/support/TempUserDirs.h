/*
 * Gives a test its own user folders through two environment variables, which programs started
 * meanwhile inherit, and clears both away at the end. The variables belong to the whole process,
 * so two objects must not overlap: the first to end would unset them for the other.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Points the documents and data folders at a fresh temporary folder while it lives.
class TempUserDirs {
public:
    TempUserDirs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's, so pattern must be writable.
        root_ = mkdtemp(pattern.data());
        documents_ = root_ + "/Documents";
        data_ = root_ + "/data";
        std::filesystem::create_directories(documents_);
        setenv("LANTRENS_DOCUMENTS_DIR", documents_.c_str(), 1);
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
    }
    ~TempUserDirs() {
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root_, ec);
        unsetenv("LANTRENS_DOCUMENTS_DIR");
        unsetenv("XDG_DATA_HOME");
    }
    TempUserDirs(const TempUserDirs&) = delete;
    TempUserDirs& operator=(const TempUserDirs&) = delete;

    const std::string& root() const { return root_; }
    const std::string& documents() const { return documents_; }
    std::string game_dir() const { return documents_ + "/Lantrens"; }

private:
    std::string root_, documents_, data_;
};
