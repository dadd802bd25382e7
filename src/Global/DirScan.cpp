/*
 * Walks a folder tree and maps base names to paths. The public method puts the wanted extensions
 * into the dotless form that the recursive scan compares, and the scan fills one map shared by all
 * levels.
 */
#include "Global/DirScan.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <algorithm>

using namespace eng;

namespace {

void scan(const std::string& dir, const std::vector<std::string>& extensions,
          std::map<std::string, std::string>& out) {
    std::vector<std::string> files, dirs;
    if (Files::list_dir(dir, files, dirs) != OK) {
        // An unreadable folder is reported and skipped; the rest of the walk goes on.
        Console::print_error("Could not open directory " + dir);
        return;
    }
    // The name is a copy because an import suffix may be cut off it below.
    for (std::string name : files) {
        if (name.empty() || name[0] == '.')
            continue;
        const std::string import_suffix = ".import";
        if (name.size() > import_suffix.size() &&
            name.compare(name.size() - import_suffix.size(), import_suffix.size(), import_suffix) == 0)
            name.resize(name.size() - import_suffix.size());
        // The key holds neither folder nor extension, so "a.png" and "sub/a.jpg" share the key
        // "a". Subfolders are scanned after the files here, so the deeper one stays.
        if (std::find(extensions.begin(), extensions.end(), Files::extension(name)) != extensions.end())
            out[Files::base_name(name)] = Files::join(dir, name);
    }
    for (const std::string& sub : dirs)
        if (!sub.empty() && sub[0] != '.')
            scan(Files::join(dir, sub), extensions, out);
}

} // namespace

std::map<std::string, std::string> DirScan::get_exported_files(const std::string& folder,
                                                               const std::vector<std::string>& extensions) {
    std::vector<std::string> wanted;
    for (const std::string& ext : extensions)
        wanted.push_back(!ext.empty() && ext[0] == '.' ? ext.substr(1) : ext);
    std::map<std::string, std::string> out;
    scan(folder, wanted, out);
    return out;
}
