#pragma once

#include "engine/core/Error.h"
#include "engine/core/Variant.h"

#include <map>
#include <string>

// The asset catalogue: short picture names (a file name without its extension) to paths under the
// resource root, one map for story pictures and videos, one for posters. Built by scanning the assets
// folder when the resources are built (lantrens-tool catalogue build), stored as a typed INI file and
// only read by the game (load_or_scan).
class FileLoader {
public:
    enum class Kind { NONE, PICTURE, VIDEO, POSTER };
    static constexpr const char* FILE_NAME = "catalogue.ini";

    // Empties both maps and scans resource_root/assets; false when the folder could not be opened.
    bool update(const std::string& resource_root);
    // Adds the pictures of another root's assets whose names are not catalogued yet; false when its
    // folder could not be opened.
    bool add_folder(const std::string& root);
    // What a path relative to the resource root ("assets/main/images/a.png") is.
    static Kind classify(const std::string& path);

    bool has_cg(const std::string& name) const { return cgs.count(name) != 0; }
    // The path, or "" when the name is not catalogued; the platform makes no difference.
    std::string get_cg(const std::string& name, const std::string& platform = "") const;
    eng::StringArray get_cg_names() const;
    const std::map<std::string, std::string>& get_cg_dict() const { return cgs; }

    bool has_poster(const std::string& name) const { return posters.count(name) != 0; }
    std::string get_poster(const std::string& name) const;
    eng::StringArray get_poster_names() const;
    const std::map<std::string, std::string>& get_poster_dict() const { return posters; }

    // Sections "cgs" and "posters", one key per name; written atomically.
    eng::Error save(const std::string& path) const;
    // Replaces both maps with the stored catalogue's; on failure they are left as they were.
    eng::Error load(const std::string& path);
    // The game's catalogue at run time: the stored one of the resource root, else (with a console line)
    // a scan of its assets. False when neither gives one.
    bool load_or_scan(const std::string& resource_root);

    std::map<std::string, std::string> cgs;
    std::map<std::string, std::string> posters;

private:
    bool scan(const std::string& root, const std::string& relative);
    void add(const std::string& relative);
};
