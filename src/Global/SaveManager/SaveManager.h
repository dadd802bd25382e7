#pragma once

#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/io/IniFile.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Image;
}
class Persistent;

// The save manager: turns the members of the group "serializable" into a save file and back, keeps
// the save files known in this run, picks slots, renames and deletes saves and remembers the latest
// one in the persistent store. Only .lntsav files directly inside the game's three save folders are
// ever written, renamed, deleted or loaded.
class Save : public eng::Node {
    ENG_CLASS(Save, eng::Node)
public:
    static constexpr const char* SAVE_EXT = "lntsav";
    static constexpr int DEFAULT_GAME_VERSION = 100;
    static constexpr const char* SERIALIZABLE_GROUP = "serializable";
    static constexpr const char* RESET_GROUP = "reset_on_new_game";
    // The size the in-game menu scales the screen picture to.
    static constexpr int PICTURE_WIDTH = 368;
    static constexpr int PICTURE_HEIGHT = 207;

    // Reads latest_save_path from the store; the store must outlive the manager (nullptr: no store).
    explicit Save(Persistent* store);

    static void bind_methods(eng::MethodTable& t);

    // documents/Lantrens/Interlude1 and its three folders.
    static std::string get_root_dir();
    static std::string get_save_dir();
    static std::string get_qsave_dir();
    static std::string get_autosave_dir();
    // "Save%d.lntsav".
    static std::string slot_file_name(int n);

    void report_save(const std::string& path);
    eng::IniFile new_save();
    std::string new_save_path(const std::string& dir) const;
    // The parsed file; an unreadable or malformed file gives an empty save (with a console line).
    eng::IniFile get_save(const std::string& path) const;
    // Writes the save (and the picture at path + ".png" when one is given); 0 on success.
    eng::Error save(const std::string& path, const eng::Image* picture, eng::IniFile& save);
    std::string rename_save(const std::string& path, const std::string& new_name);
    // All or nothing: the file is read and every section checked before anything changes. A refused
    // file (outside the save folders, unreadable, a value of the wrong kind, a story position that
    // cannot resume) changes nothing, is not recorded as the latest save and is told by load_refused;
    // a damaged one (see SaveDigest: its digest missing or wrong, a section missing or unknown) by
    // load_damaged. A save whose digest is wrong but whose every section parses and checks was
    // changed outside the game: it is not loaded but told by load_needs_confirmation, and
    // load_changed_save loads it. Keys a section lacks take the member's reset value.
    bool load_save(const std::string& path);
    bool load_changed_save(const std::string& path);
    bool load_latest();
    // "delete" by method name; C++ keeps that word for itself.
    eng::Error delete_save(const std::string& path);

    // Input nothing else consumed; true when the action was the manager's (quick_save, quick_load).
    bool handle_action(const std::string& action);
    void on_window_focus_in();
    void on_files_dropped(const std::vector<std::string>& files);

    // Writes a quick save into the quick-save folder; 0 on success.
    eng::Error quick_save();
    // Loads the newest quick save; false when there is none or it was refused.
    bool quick_load();
    // The picture quick saves take: the current screen, when the shell provides one.
    void set_screen_picture_provider(std::function<std::shared_ptr<const eng::Image>()> provider);

    // Whether a path may be written, renamed, deleted or loaded; ERR_FILE_BAD_PATH (with a console line)
    // if not.
    static eng::Error check_writable_path(const std::string& path);

    const std::vector<std::string>& get_saves() const { return saves; }
    const std::string& get_latest_save_path() const { return latest_save_path; }
    void set_game_version(int version) { game_version_ = version; }
    int get_game_version() const { return game_version_; }

    std::vector<std::string> saves;
    std::string latest_save_path;

    // Fix-ups around deserialization; none is set in this version (see Fix300, Fix400).
    std::function<void(eng::IniFile&)> fix_before_deserialize;
    std::function<void(const eng::IniFile&)> fix_after_deserialize;

    eng::Signal<> creating_save;
    eng::Signal<> saved;
    eng::Signal<> changed;
    eng::Signal<> save_renamed;
    eng::Signal<> deleted;
    eng::Signal<> loading;
    eng::Signal<> loaded;
    // A load that changed nothing, with the reason (path, section and key).
    eng::Signal<std::string> load_refused;
    // The same for a damaged file.
    eng::Signal<std::string> load_damaged;
    // A save changed outside the game, with its path and the reason; nothing was loaded.
    eng::Signal<std::string, std::string> load_needs_confirmation;
    // A save (also a quick save) that could not be written, with the reason.
    eng::Signal<std::string> save_failed;
    // A load that went on with a warning (a save from a newer version).
    eng::Signal<std::string> load_warned;

    // "2024-05-01 09:07:03" in local time.
    static std::string datetime_string(int64_t unix_time);

private:
    std::vector<eng::Node*> serializable_members() const;
    // Why a save cannot be applied: the section and key at fault and the reason ("" when it can be).
    struct Refusal {
        std::string section, key, reason;
    };
    // The fix-up before deserialization has run. Gives each member with a section and the arguments of
    // its deserialize, in the order they are to be applied.
    Refusal check_save(const eng::IniFile& save,
                       std::vector<std::pair<eng::Node*, eng::Array>>& sections) const;
    // where: the path, or path:line.
    bool refuse(const std::string& where, const std::string& reason);
    bool refuse_damaged(const std::string& where, const std::string& reason);
    bool load(const std::string& path, bool changed_accepted);
    // Why a sealed save with a wrong digest is damaged rather than changed ("" when it only changed):
    // a section or key its members do not know or lack.
    std::string check_changed(const eng::IniFile& save) const;
    // Removes what saves killed midway left behind in the save folders.
    static void remove_stale_temps();
    void store_latest(const std::string& path);
    std::string next_quick_save_path() const;

    Persistent* store_;
    int game_version_ = DEFAULT_GAME_VERSION;
    std::function<std::shared_ptr<const eng::Image>()> screen_picture_;
};
