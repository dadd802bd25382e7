/*
 * Fills two maps from short names to relative paths, either by walking the assets folder or by
 * reading a stored catalogue. A walk goes from update through scan, which calls itself for each
 * folder, to add, which lets classify choose the map. The paths are kept relative to the resource
 * root, so they are the same in a scan and in the stored file. load_or_scan prefers the stored
 * catalogue and scans when that cannot be read.
 */
#include "Data/FileLoader/FileLoader.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <regex>
#include <utility>
#include <vector>

using namespace eng;

namespace {

bool ends_with(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Entry {
    std::string name;
    bool dir;
};

enum class Listing { OK, CANT_OPEN, CANT_LIST };

// Entries in name order, without ".", ".." and hidden ones.
Listing list(const std::string& dir, std::vector<Entry>& out) {
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return Listing::CANT_OPEN;
    Listing result = Listing::OK;
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end.
        // Clearing it first is what tells the two apart.
        errno = 0;
        dirent* e = ::readdir(d);
        if (!e) {
            if (errno != 0)
                result = Listing::CANT_LIST;
            break;
        }
        std::string name = e->d_name;
        // Also drops "." and "..", which scan would otherwise follow without end.
        if (name.empty() || name[0] == '.')
            continue;
        out.push_back({name, Files::is_dir(Files::join(dir, name))});
    }
    ::closedir(d);
    // readdir gives no fixed order. Sorting makes it predictable which file wins when two share a
    // short name.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return result;
}

} // namespace

// The kinds are tried in turn. "assets/main/images/portraits/a.png" is a picture, as subfolders of
// images count; "assets/main/images/a.webm" fails the picture name and is then taken as a video.
FileLoader::Kind FileLoader::classify(const std::string& path) {
    static const std::regex picture_dir(R"((^|/)assets/\w+/images/)");
    static const std::regex picture_name(R"(\w\.png)");
    static const std::regex video(R"(\.(ogv|webm|mp4)$)");
    static const std::regex poster(R"((^|/)assets/\w+/posters/\w+.png)");
    if (std::regex_search(path, picture_dir) && std::regex_search(Files::file_name(path), picture_name))
        return Kind::PICTURE;
    if (std::regex_search(path, video))
        return Kind::VIDEO;
    if (std::regex_search(path, poster))
        return Kind::POSTER;
    return Kind::NONE;
}

bool FileLoader::update(const std::string& resource_root) {
    cgs.clear();
    posters.clear();
    return scan(resource_root, "assets");
}

bool FileLoader::add_folder(const std::string& root) {
    // Scanned into a separate loader, so a folder that cannot be opened leaves these maps
    // untouched. insert then keeps the present path of a name already known.
    FileLoader more;
    if (!more.update(root))
        return false;
    cgs.insert(more.cgs.begin(), more.cgs.end());
    posters.insert(more.posters.begin(), more.posters.end());
    return true;
}

// Only the folder this call opens decides its result: a subfolder that fails is reported on the
// console and the walk goes on. After a listing error the entries read so far are still used.
bool FileLoader::scan(const std::string& root, const std::string& relative) {
    const std::string dir = Files::join(root, relative);
    std::vector<Entry> entries;
    switch (list(dir, entries)) {
    case Listing::CANT_OPEN:
        Console::print_error("Could not open directory " + dir);
        return false;
    case Listing::CANT_LIST:
        Console::print_error("Could not list contents of " + dir);
        break;
    case Listing::OK:
        break;
    }
    // ".import" files are left out by name because the picture pattern is not tied to the end:
    // "a.png.import" would match it.
    for (const Entry& e : entries) {
        const std::string path = relative + "/" + e.name;
        if (e.dir)
            scan(root, path);
        else if (!ends_with(e.name, ".import"))
            add(path);
    }
    return true;
}

void FileLoader::add(const std::string& relative) {
    switch (classify(relative)) {
    case Kind::PICTURE:
    case Kind::VIDEO:
        // Pictures and videos share one map and a later file replaces an earlier one. With
        // images/a.png and videos/a.webm in one assets folder, "a" ends as the video, since
        // "images" sorts before "videos".
        cgs[Files::base_name(relative)] = relative;
        break;
    case Kind::POSTER:
        posters[Files::base_name(relative)] = relative;
        break;
    case Kind::NONE:
        break;
    }
}

std::string FileLoader::get_cg(const std::string& name, const std::string& /*platform*/) const {
    auto it = cgs.find(name);
    return it == cgs.end() ? std::string() : it->second;
}

std::string FileLoader::get_poster(const std::string& name) const {
    auto it = posters.find(name);
    return it == posters.end() ? std::string() : it->second;
}

StringArray FileLoader::get_cg_names() const {
    StringArray names;
    for (const auto& [name, path] : cgs)
        names.push_back(name);
    return names;
}

StringArray FileLoader::get_poster_names() const {
    StringArray names;
    for (const auto& [name, path] : posters)
        names.push_back(name);
    return names;
}

// A name that cannot be a key is reported and left out; the returned error speaks only of writing
// the file.
Error FileLoader::save(const std::string& path) const {
    IniFile file;
    for (const auto& [section, map] : {std::pair{"cgs", &cgs}, std::pair{"posters", &posters}})
        for (const auto& [name, file_path] : *map) {
            if (IniFile::is_valid_key(name))
                file.set_value(section, name, file_path);
            else
                Console::printf_error("[FileLoader] {}: the name cannot be stored; skipped.", file_path);
        }
    return file.save(path);
}

Error FileLoader::load(const std::string& path) {
    IniFile file;
    if (Error err = file.load(path); err != OK)
        return err;
    // Read into local maps first, so the members change only once the file has loaded. Values that
    // are not strings are dropped.
    std::map<std::string, std::string> read_cgs, read_posters;
    for (const auto& [section, map] : {std::pair{"cgs", &read_cgs}, std::pair{"posters", &read_posters}})
        for (const auto& [name, value] : file.get_section(section))
            if (value.is_string())
                (*map)[name.as_string()] = value.str();
    cgs = std::move(read_cgs);
    posters = std::move(read_posters);
    return OK;
}

bool FileLoader::load_or_scan(const std::string& resource_root) {
    const std::string path = Files::join(resource_root, FILE_NAME);
    const Error err = load(path);
    if (err == OK)
        return true;
    Console::printf_error("[FileLoader] {} cannot be read ({}); scanning the assets instead.", path,
                          error_name(err));
    return update(resource_root);
}
