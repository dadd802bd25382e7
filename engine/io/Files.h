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
    // Well above any file the game writes, well below what would strain memory.
    static constexpr size_t DEFAULT_MAX_READ = size_t(32) << 20;

    // Reads the whole file; a larger file than max_bytes gives ERR_FILE_TOO_LARGE, and anything but a
    // regular file (a folder, a device, a FIFO) ERR_FILE_CANT_OPEN without a byte read.
    static Error read_all(const std::string& path, std::string& out, size_t max_bytes = DEFAULT_MAX_READ);
    // What a failed read_all means, for messages that name the path.
    static std::string read_error_text(Error err, size_t max_bytes = DEFAULT_MAX_READ);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over path, so a
    // crash leaves the old file or the new one. On failure the old file is untouched; a path that
    // names anything but a regular file is refused (ERR_FILE_CANT_OPEN).
    static Error write_atomic(const std::string& path, std::string_view data);
    // Whether a file name is one of write_atomic's temporary files; gives the name of the file it was
    // written for and the id of the process that wrote it.
    static bool parse_temp_name(std::string_view name, std::string* target = nullptr, long* pid = nullptr);

    static bool exists(const std::string& path);
    static bool is_dir(const std::string& path);
    static bool is_regular_file(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static Error make_dirs(const std::string& path);
    // Names (not paths) of the entries of a folder, sorted, without "." and "..".
    static Error list_dir(const std::string& path, std::vector<std::string>& files,
                          std::vector<std::string>& dirs);
    static Error rename(const std::string& from, const std::string& to);
    // Moves an unreadable regular file aside, beside itself, under a name no other file has
    // ("path.unreadable-2027-01-04T12_00_00", then "-2", "-3"...): no kept copy is ever replaced. Gives
    // the new path, or "" (nothing moved) when path is no regular file or cannot be moved.
    static std::string keep_aside(const std::string& path);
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
