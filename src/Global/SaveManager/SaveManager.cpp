#include "Global/SaveManager/SaveManager.h"

#include "Global/Persistent/Persistent.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr const char* STORE_SECTION = "SaveManager";
constexpr const char* STORE_KEY = "latest_save_path";
constexpr const char* QUICK_SAVE_PREFIX = "QuickSave";

// The folder as the kernel would reach it: ".." and symlinks resolved as far as the path exists.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec)
        return {};
    fs::path out = fs::weakly_canonical(abs, ec);
    if (ec)
        return {};
    out = out.lexically_normal();
    // "Saves/." normalises to "Saves/", which must compare equal to "Saves".
    return out.has_filename() ? out : out.parent_path();
}

bool ends_with(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Unless err already tells of a failure, writes the save, named after its file, once dir exists; a
// failure is told on the console.
Error write_named(Error err, const std::string& dir, const std::string& path, IniFile& save) {
    if (err == OK)
        err = Files::make_dirs(dir);
    if (err == OK) {
        save.set_value("meta", "name", Files::base_name(path));
        err = save.save(path);
    }
    if (err != OK)
        Console::printf_error("saving to {} failed with {}", path, static_cast<int>(err));
    return err;
}

} // namespace

Save::Save(Persistent* store) : Node("Save"), store_(store) {
    if (store_)
        latest_save_path = store_->get_value(STORE_SECTION, STORE_KEY, "").as_string();
}

void Save::bind_methods(MethodTable& t) {
    t.add("get_save_dir", [](Object&, const Array&) -> Variant { return get_save_dir(); });
    t.add("get_qsave_dir", [](Object&, const Array&) -> Variant { return get_qsave_dir(); });
    t.add("get_autosave_dir", [](Object&, const Array&) -> Variant { return get_autosave_dir(); });
    t.bind<&Save::report_save>("report_save");
    t.bind<&Save::new_save_path>("new_save_path");
    t.bind<&Save::rename_save>("rename_save");
    t.bind<&Save::load_save>("load_save");
    t.bind<&Save::load_latest>("load_latest");
    t.bind<&Save::delete_save>("delete");
}

std::string Save::get_root_dir() {
    return Files::join(UserDirs::game_dir(), "Interlude1");
}

std::string Save::get_save_dir() {
    return Files::join(get_root_dir(), "Saves");
}

std::string Save::get_qsave_dir() {
    return Files::join(get_root_dir(), "QuickSaves");
}

std::string Save::get_autosave_dir() {
    return Files::join(get_root_dir(), "AutoSaves");
}

std::string Save::slot_file_name(int n) {
    return "Save" + std::to_string(n) + "." + SAVE_EXT;
}

std::string Save::datetime_string(int64_t unix_time) {
    std::time_t t = static_cast<std::time_t>(unix_time);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

void Save::report_save(const std::string& path) {
    if (std::find(saves.begin(), saves.end(), path) == saves.end())
        saves.push_back(path);
}

std::vector<Node*> Save::serializable_members() const {
    SceneTree* tree = get_tree();
    return tree ? tree->get_nodes_in_group_tree_order(SERIALIZABLE_GROUP) : std::vector<Node*>{};
}

IniFile Save::new_save() {
    creating_save.emit();
    IniFile save;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    save.set_value("meta", "name", "New Save");
    save.set_value("meta", "unix_time", now);
    save.set_value("meta", "datetime_string", datetime_string(now));
    save.set_value("meta", "version", game_version_);
    for (Node* member : serializable_members()) {
        Variant data;
        if (!member->try_call("serialize", {}, &data) || !data.is_dictionary())
            continue;
        for (auto& [key, value] : data.dictionary())
            save.set_value(member->get_name(), key.is_string() ? key.str() : key.to_string(),
                           std::move(value));
    }
    return save;
}

std::string Save::new_save_path(const std::string& dir) const {
    for (int n = 1;; ++n) {
        std::string candidate = Files::join(dir, slot_file_name(n));
        if (std::find(saves.begin(), saves.end(), candidate) == saves.end())
            return candidate;
    }
}

IniFile Save::get_save(const std::string& path) const {
    IniFile save;
    std::string text;
    Error err = Files::read_all(path, text);
    if (err != OK) {
        Console::printf_error("[Save] cannot read {}: error {}", path, static_cast<int>(err));
        return save;
    }
    if (save.parse(text, path) != OK)
        Console::printf_error("[Save] {} reads as an empty save.", path);
    return save;
}

Error Save::check_writable_path(const std::string& path) {
    const std::string name = Files::file_name(path);
    const std::string suffix = std::string(".") + SAVE_EXT;
    if (!ends_with(name, suffix) || name.size() == suffix.size()) {
        Console::printf_error("[Save] refused {}: a save file's name ends in {}.", path, suffix);
        return ERR_FILE_BAD_PATH;
    }
    fs::path folder = resolved(fs::path(path).parent_path());
    if (!folder.empty())
        for (const std::string& dir : {get_save_dir(), get_qsave_dir(), get_autosave_dir()})
            if (folder == resolved(dir))
                return OK;
    Console::printf_error("[Save] refused {}: it lies outside the save folders.", path);
    return ERR_FILE_BAD_PATH;
}

void Save::store_latest(const std::string& path) {
    latest_save_path = path;
    if (store_)
        store_->set_value(STORE_SECTION, STORE_KEY, path);
}

Error Save::save(const std::string& path, const Image* picture, IniFile& save) {
    if (Error err = write_named(check_writable_path(path), Files::parent_dir(path), path, save); err != OK)
        return err;
    // Only a written save becomes the latest, so Continue never points at a file that failed.
    store_latest(path);
    // The picture follows the save it shows; a failed picture leaves the save usable.
    if (picture && !picture->is_empty()) {
        const std::string picture_path = path + ".png";
        if (Error perr = picture->save_png(picture_path); perr != OK)
            Console::printf_error("[Save] writing the picture {} failed with {}", picture_path,
                                  static_cast<int>(perr));
    }
    saved.emit();
    report_save(path);
    changed.emit();
    return OK;
}

std::string Save::rename_save(const std::string& path, const std::string& new_name) {
    IniFile save;
    std::string text;
    // A missing or unreadable file is never replaced by one that only holds a name.
    if (Files::read_all(path, text) != OK || save.parse(text, path) != OK)
        return new_name;
    const Variant stored = save.get_value("meta", "name");
    const std::string current = stored.is_nil() ? std::string() : stored.to_string();
    if (new_name.empty() || new_name == current)
        return stored.is_nil() ? new_name : current;
    if (check_writable_path(path) != OK)
        return current;
    save.set_value("meta", "name", new_name);
    if (Error err = save.save(path); err != OK) {
        Console::printf_error("saving to {} failed with {}", path, static_cast<int>(err));
        return current;
    }
    save_renamed.emit();
    changed.emit();
    return new_name;
}

void Save::load_save(const std::string& path) {
    loading.emit();
    IniFile save = get_save(path);
    if (fix_before_deserialize)
        fix_before_deserialize(save);
    for (Node* member : serializable_members())
        if (save.has_section(member->get_name()))
            member->call("deserialize", {save.get_section(member->get_name())});
    if (fix_after_deserialize)
        fix_after_deserialize(save);
    store_latest(path);
    loaded.emit();
}

void Save::load_latest() {
    if (!latest_save_path.empty())
        load_save(latest_save_path);
}

Error Save::delete_save(const std::string& path) {
    if (Error err = check_writable_path(path); err != OK)
        return err;
    Error err = Files::remove(path);
    saves.erase(std::remove(saves.begin(), saves.end(), path), saves.end());
    deleted.emit();
    changed.emit();
    return err;
}

bool Save::handle_action(const std::string& action) {
    if (action == "quick_save") {
        quick_save();
        return true;
    }
    if (action == "quick_load") {
        quick_load();
        return true;
    }
    return false;
}

void Save::on_window_focus_in() {
    changed.emit();
}

void Save::on_files_dropped(const std::vector<std::string>& files) {
    if (files.size() == 1 && !files[0].empty() && ends_with(files[0], SAVE_EXT))
        load_save(files[0]);
}

void Save::set_screen_picture_provider(std::function<std::shared_ptr<const Image>()> provider) {
    screen_picture_ = std::move(provider);
}

std::string Save::next_quick_save_path() const {
    const std::string dir = get_qsave_dir();
    std::vector<std::string> files, dirs;
    Files::list_dir(dir, files, dirs);
    const std::set<std::string> taken(files.begin(), files.end());
    for (int n = 1;; ++n) {
        std::string name = QUICK_SAVE_PREFIX + std::to_string(n) + "." + SAVE_EXT;
        if (!taken.count(name))
            return Files::join(dir, name);
    }
}

Error Save::quick_save() {
    IniFile save = new_save();
    const std::string path = next_quick_save_path();
    if (Error err = write_named(OK, get_qsave_dir(), path, save); err != OK)
        return err;
    // The picture at the size the save browser shows, as the in-game menu's saves have it.
    if (screen_picture_)
        if (std::shared_ptr<const Image> picture = screen_picture_())
            if (std::shared_ptr<Image> small = picture->resized_lanczos(PICTURE_WIDTH, PICTURE_HEIGHT))
                small->save_png(path + ".png");
    // In memory only: Continue keeps the save the player chose.
    latest_save_path = path;
    saved.emit();
    report_save(path);
    changed.emit();
    return OK;
}

bool Save::quick_load() {
    const std::string dir = get_qsave_dir();
    std::vector<std::string> files, dirs;
    if (Files::list_dir(dir, files, dirs) != OK)
        return false;
    std::string newest;
    fs::file_time_type newest_time{};
    for (const std::string& name : files) {
        if (!ends_with(name, std::string(".") + SAVE_EXT))
            continue;
        std::error_code ec;
        fs::file_time_type t = fs::last_write_time(Files::join(dir, name), ec);
        if (!ec && (newest.empty() || t > newest_time)) {
            newest = Files::join(dir, name);
            newest_time = t;
        }
    }
    if (newest.empty())
        return false;
    load_save(newest);
    return true;
}
