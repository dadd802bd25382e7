#pragma once

// Benchmarks write their saves, settings and store into a temporary folder of their own, made once per
// process, never into the player's.
#include <cstdlib>
#include <filesystem>
#include <string>

inline void use_temp_user_dirs() {
    static std::string root;
    if (!root.empty())
        return;
    std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    setenv("LANTRENS_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
}
