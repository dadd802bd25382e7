#pragma once

#include "engine/core/Error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// File access for the game's own files. Paths are plain strings with "/" separators.
class Files {
public:
    static constexpr size_t DEFAULT_MAX_READ = size_t(256) << 20;

    // Reads the whole file; a larger file than max_bytes gives ERR_FILE_TOO_LARGE.
    static Error read_all(const std::string& path, std::string& out, size_t max_bytes = DEFAULT_MAX_READ);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over path, so a
    // crash leaves the old file or the new one. On failure the old file is untouched.
    static Error write_atomic(const std::string& path, std::string_view data);
    // Whether a file name is one of write_atomic's temporary files; gives the name of the file it was
    // written for and the id of the process that wrote it.
    static bool parse_temp_name(std::string_view name, std::string* target = nullptr, long* pid = nullptr);

    static bool exists(const std::string& path);
    static bool is_dir(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static Error make_dirs(const std::string& path);
    // Names (not paths) of the entries of a folder, sorted, without "." and "..".
    static Error list_dir(const std::string& path, std::vector<std::string>& files,
                          std::vector<std::string>& dirs);
    static Error rename(const std::string& from, const std::string& to);
    // Removes a file or an empty folder.
    static Error remove(const std::string& path);
    // Last modification in Unix seconds; 0 when the file is missing.
    static int64_t modified_time(const std::string& path);

    // "a/b/c.tar.gz": file_name "c.tar.gz", base_name "c.tar", extension "gz" (no dot), parent_dir "a/b".
    static std::string file_name(std::string_view path);
    static std::string base_name(std::string_view path);
    static std::string extension(std::string_view path);
    static std::string parent_dir(std::string_view path);
    static std::string join(std::string_view a, std::string_view b);

    static Error error_from_errno(int err);
};

} // namespace eng
