/*
 * Turns the state of a group of scene nodes into a sealed text file and back. Writing gathers one
 * section per node in new_save, and write_named then seals the text and puts it on disk. Every
 * load ends up in load, which reads, parses and checks the whole file first and only then resets
 * the nodes and hands them their sections. The list saves and latest_save_path are shared by these
 * paths: the first settles which slot is free, the second what load_latest opens. Listeners learn
 * the outcome through signals, sent once the step they tell of is done or refused.
 */
#include "Global/SaveManager/SaveManager.h"

#include "Global/Persistent/Persistent.h"
#include "Global/SaveManager/SaveDigest.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <signal.h>
#include <unordered_map>

#include <fmt/format.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The constructor reads the remembered path under this section and key and store_latest writes it
// there, so a change to either name loses the path stored by earlier runs.
constexpr const char* STORE_SECTION = "SaveManager";
constexpr const char* STORE_KEY = "latest_save_path";
constexpr const char* QUICK_SAVE_PREFIX = "QuickSave";
// Far above any save a city makes; a bigger file is not read.
constexpr size_t MAX_SAVE_BYTES = size_t(32) << 20;

// Whether a saved value of kind got can stand where the member keeps one of kind want: texts and node paths,
// the two kinds of list, and whole numbers for reals are alike.
bool same_kind(Variant::Type want, Variant::Type got) {
    using T = Variant::Type;
    auto text = [](T t) { return t == T::STRING || t == T::NODE_PATH; };
    auto list = [](T t) { return t == T::ARRAY || t == T::STRING_ARRAY; };
    // A member that holds nil at the moment tells nothing about the kind it wants, so any value
    // passes.
    if (want == got || want == T::NIL)
        return true;
    // This goes one way only: a saved 3 may stand for 3.0, but a saved 2.5 is refused where the
    // member keeps a whole number.
    if (want == T::REAL)
        return got == T::INT;
    return (text(want) && text(got)) || (list(want) && list(got));
}

// The line of a key in a save's text (1-based), or 0.
int line_of_key(std::string_view text, std::string_view section, std::string_view key) {
    bool inside = false;
    int line = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        std::string_view l =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        ++line;
        // The size test comes first because front() and back() may not be called on an empty line.
        // Any other header switches inside off again, so an equal key of a later section is not
        // taken.
        if (l.size() >= 2 && l.front() == '[' && l.back() == ']')
            inside = l.substr(1, l.size() - 2) == section;
        else if (inside && l.size() > key.size() && l.substr(0, key.size()) == key && l[key.size()] == '=')
            return line;
        // The last line may lack a newline. Without this break, npos + 1 would wrap to 0 and the
        // scan would start over for ever.
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return 0;
}

// A value as a message shows it: short.
std::string shown(const Variant& value) {
    constexpr size_t MAX = 40;
    std::string text = value.to_string();
    return text.size() <= MAX ? text : text.substr(0, MAX) + "...";
}

// The folder as the kernel would reach it: ".." and symlinks resolved as far as the path exists.
fs::path resolved(const fs::path& p) {
    // The error_code overloads report instead of throwing. Any failure gives an empty path, which
    // check_writable_path treats as a refusal.
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec)
        return {};
    // Unlike canonical, this accepts a path whose end does not exist yet, so a save folder can be
    // compared before the first save creates it.
    fs::path out = fs::weakly_canonical(abs, ec);
    if (ec)
        return {};
    out = out.lexically_normal();
    // "Saves/." normalises to "Saves/", which must compare equal to "Saves".
    return out.has_filename() ? out : out.parent_path();
}

bool ends_with(const std::string& s, std::string_view suffix) {
    // The size test guards the subtraction: for a text shorter than the suffix it would wrap, and
    // compare would throw for a position past the end.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Unless err already tells of a failure, writes the save, named after its file, once dir exists; a
// failure is told on the console and by failed.
Error write_named(Error err, const std::string& dir, const std::string& path, IniFile& save,
                  Signal<std::string>& failed) {
    // Callers hand in the result of their own path check as err. A refused path then touches no
    // file but is still reported below like a failed write.
    if (err == OK)
        err = Files::make_dirs(dir);
    if (err == OK) {
        // The name has to be in place before the text is sealed, since the digest covers all the
        // bytes before it.
        save.set_value("meta", "name", Files::base_name(path));
        err = Files::write_atomic(path, SaveDigest::sealed_text(save));
    }
    if (err != OK) {
        std::string text = fmt::format("saving to {} failed with {}", path, static_cast<int>(err));
        Console::print_error(text);
        failed.emit(std::move(text));
    }
    return err;
}

} // namespace

Save::Save(Persistent* store) : Node("Save"), store_(store) {
    if (store_)
        latest_save_path = store_->get_value(STORE_SECTION, STORE_KEY, "").as_string();
    remove_stale_temps();
}

void Save::remove_stale_temps() {
    for (const std::string& dir : {get_save_dir(), get_qsave_dir(), get_autosave_dir()}) {
        std::vector<std::string> files, dirs;
        // A folder that cannot be listed, such as one no save has created yet, is passed over.
        if (Files::list_dir(dir, files, dirs) != OK)
            continue;
        for (const std::string& name : files) {
            std::string target;
            // Signal 0 delivers nothing and only asks whether the process exists; EPERM means that
            // it does, under another user. A pid of 0 or less must not reach kill, which would
            // take it for a process group, so such a file counts as abandoned.
            long pid = 0;
            // Only temporary files that were to become a save or its picture are candidates; other
            // files in the folder stay.
            if (!Files::parse_temp_name(name, &target, &pid) ||
                (!ends_with(target, std::string(".") + SAVE_EXT) &&
                 !ends_with(target, std::string(".") + SAVE_EXT + ".png")))
                continue;
            // A writer that still runs (another copy of the game) keeps its file.
            if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
                continue;
            const std::string path = Files::join(dir, name);
            if (Files::remove(path) == OK)
                Console::printf("[Save] removed {}, left by a save that did not finish.", path);
        }
    }
}

void Save::bind_methods(MethodTable& t) {
    // The folder getters are static, so they go in through wrappers that ignore the object and the
    // arguments.
    t.add("get_save_dir", [](Object&, const Array&) -> Variant { return get_save_dir(); });
    t.add("get_qsave_dir", [](Object&, const Array&) -> Variant { return get_qsave_dir(); });
    t.add("get_autosave_dir", [](Object&, const Array&) -> Variant { return get_autosave_dir(); });
    t.bind<&Save::report_save>("report_save");
    t.bind<&Save::new_save_path>("new_save_path");
    t.bind<&Save::rename_save>("rename_save");
    t.bind<&Save::load_save>("load_save");
    t.bind<&Save::load_changed_save>("load_changed_save");
    t.bind<&Save::load_latest>("load_latest");
    t.bind<&Save::delete_save>("delete");
}

std::string Save::get_root_dir() {
    // Only the name is joined here; write_named makes the folder when a save is about to be
    // written.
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
    // localtime_r fills this local struct, where localtime would use a static one shared by the
    // whole process.
    std::tm local{};
    localtime_r(&t, &local);
    // The pattern gives 19 characters for a four-digit year and one more for the terminator, so 32
    // leaves room.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

void Save::report_save(const std::string& path) {
    // Paths are compared as text, so callers should spell a file the way the folder getters and
    // Files::join do; another spelling would be listed as a second save.
    if (std::find(saves.begin(), saves.end(), path) == saves.end())
        saves.push_back(path);
}

std::vector<Node*> Save::serializable_members() const {
    SceneTree* tree = get_tree();
    // Tree order fixes both the order of the sections in a new save and the order of the
    // deserialize calls. Outside a tree there are no members, and a new save then holds only meta.
    return tree ? tree->get_nodes_in_group_tree_order(SERIALIZABLE_GROUP) : std::vector<Node*>{};
}

IniFile Save::new_save() {
    // Sent before any member is asked for its data, so what a listener changes now still gets into
    // the save.
    creating_save.emit();
    IniFile save;
    // Read once, so that the number and the text in meta name the same second.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // A placeholder: write_named replaces it with the name taken from the file.
    save.set_value("meta", "name", "New Save");
    save.set_value("meta", "unix_time", now);
    save.set_value("meta", "datetime_string", datetime_string(now));
    save.set_value("meta", "version", game_version_);
    for (Node* member : serializable_members()) {
        Variant data;
        // A member without serialize, or whose answer is no dictionary, gets no section, and
        // check_save later passes over it for that reason.
        if (!member->try_call("serialize", {}, &data) || !data.is_dictionary())
            continue;
        // The node's name is the section, so members need distinct names: two alike would write
        // into one section, and the later value would win for a key both have.
        for (auto& [key, value] : data.dictionary())
            save.set_value(member->get_name(), key.is_string() ? key.str() : key.to_string(),
                           std::move(value));
    }
    return save;
}

std::string Save::new_save_path(const std::string& dir) const {
    // Goes by the list saves and not by the folder, so existing files must have been reported
    // first. With Save1 and Save3 of this folder reported, the answer is Save2.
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
    // The second test refuses a file called just ".lntsav", which has the ending but no name
    // before it.
    if (!ends_with(name, suffix) || name.size() == suffix.size()) {
        Console::printf_error("[Save] refused {}: a save file's name ends in {}.", path, suffix);
        return ERR_FILE_BAD_PATH;
    }
    // Both sides are resolved before they are compared, so neither ".." nor a linked folder
    // changes the outcome. The folder must equal one of the three: "Saves/old/a.lntsav" is
    // refused.
    fs::path folder = resolved(fs::path(path).parent_path());
    // Without this test a folder that failed to resolve would equal a save folder that failed too,
    // as both would be empty.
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
    // The check runs before write_named, so its error arrives there as the starting value and
    // save_failed tells of it.
    if (Error err = write_named(check_writable_path(path), Files::parent_dir(path), path, save, save_failed);
        err != OK)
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
    // saved goes out before the path is in saves and changed after it, so a listener that reads
    // the list should wait for changed.
    saved.emit();
    report_save(path);
    changed.emit();
    return OK;
}

// Changes the name inside the file, not the path. The result is the name to show: the stored one
// when the rename is refused or its write fails, new_name when it worked or when the file could
// not be read or parsed.
std::string Save::rename_save(const std::string& path, const std::string& new_name) {
    IniFile save;
    std::string text;
    // A missing, unreadable or damaged file is never replaced by one that only holds a name, nor
    // sealed again as if it were whole.
    if (Files::read_all(path, text, MAX_SAVE_BYTES) != OK || save.parse(text, path) != OK)
        return new_name;
    // The digest is over bytes, so the text as read is checked, not the parsed save. A save with
    // neither digest nor format key is of format 1 and may be renamed; sealed_text then writes it
    // with a seal.
    const SaveDigest::Verdict verdict = SaveDigest::check(text);
    if (verdict == SaveDigest::Verdict::WRONG ||
        (verdict == SaveDigest::Verdict::NONE && save.has_section_key("meta", SaveDigest::FORMAT_KEY))) {
        Console::printf_error("[Save] {} is damaged; it keeps its name.", path);
        return save.get_value("meta", "name").to_string();
    }
    const Variant stored = save.get_value("meta", "name");
    const std::string current = stored.is_nil() ? std::string() : stored.to_string();
    // An empty or unchanged name writes nothing and sends no signal.
    if (new_name.empty() || new_name == current)
        return stored.is_nil() ? new_name : current;
    if (check_writable_path(path) != OK)
        return current;
    save.set_value("meta", "name", new_name);
    if (Error err = Files::write_atomic(path, SaveDigest::sealed_text(save)); err != OK) {
        Console::printf_error("saving to {} failed with {}", path, static_cast<int>(err));
        return current;
    }
    save_renamed.emit();
    changed.emit();
    return new_name;
}

// Returns false in every case, so that load can end with it in one statement. The message promises
// an unchanged game, so it may only be called before loading is emitted.
bool Save::refuse(const std::string& where, const std::string& reason) {
    std::string text =
        fmt::format("[Save] {}: {}; the save was not loaded and the game is as it was.", where, reason);
    Console::print_error(text);
    load_refused.emit(std::move(text));
    return false;
}

bool Save::refuse_damaged(const std::string& where, const std::string& reason) {
    std::string text = fmt::format(
        "[Save] {}: it is damaged ({}); the save was not loaded and the game is as it was.", where, reason);
    Console::print_error(text);
    load_damaged.emit(std::move(text));
    return false;
}

// Compares key names only, in both directions, against what each member would write now; the kinds
// of the values are check_save's part. If a member keeps a and b and the section holds a and c,
// the unknown c is reported before the lacking b.
std::string Save::check_changed(const IniFile& save) const {
    for (Node* member : serializable_members()) {
        const std::string& section = member->get_name();
        if (!save.has_section(section))
            continue;
        Variant current;
        if (!member->try_call("serialize", {}, &current) || !current.is_dictionary())
            continue;
        std::set<std::string> known;
        for (const auto& [k, v] : current.dictionary())
            known.insert(k.to_string());
        std::set<std::string> present;
        for (const std::string& key : save.get_section_keys(section)) {
            if (!known.count(key))
                return fmt::format("section [{}] holds an unknown key {}", section, key);
            present.insert(key);
        }
        // The set is sorted, so of several lacking keys the same one is named each time.
        for (const std::string& key : known)
            if (!present.count(key))
                return fmt::format("section [{}] lacks its key {}", section, key);
    }
    return {};
}

// Stops at the first fault and leaves sections filled only up to that member, so the caller may
// use them only when the reason is empty.
Save::Refusal Save::check_save(const IniFile& save, std::vector<std::pair<Node*, Array>>& sections) const {
    // The kinds of the keys each class of member keeps, learnt from the first member that shows a key.
    std::unordered_map<std::string, std::unordered_map<std::string, Variant::Type>> kinds;
    for (Node* member : serializable_members()) {
        const std::string& section = member->get_name();
        if (!save.has_section(section))
            continue;
        // The section is wrapped as a one-element argument list that serves check_deserialize here
        // and deserialize later. The reference holds only until the next emplace_back, which comes
        // in the next round at the earliest.
        const Array& args = sections.emplace_back(member, Array{Variant(save.get_section(section))}).second;
        auto& known = kinds[member->get_class()];
        // serialize is called at most once per member, and only for a key its class has not shown
        // yet. With 200 members of one class that all keep the same keys, the first one's answer
        // serves them all.
        bool asked = false;
        // Declared outside the loop so that name can refer to it; keys that are texts already are
        // used without a copy.
        std::string spelled;
        for (const auto& [key, value] : args[0].dictionary()) {
            const std::string& name = key.is_string() ? key.str() : (spelled = key.to_string());
            auto kind = known.find(name);
            if (kind == known.end() && !asked) {
                asked = true;
                Variant current;
                if (member->try_call("serialize", {}, &current) && current.is_dictionary())
                    for (const auto& [k, v] : current.dictionary())
                        known.emplace(k.to_string(), v.type());
                kind = known.find(name);
            }
            // A key no member of the class has shown passes here. For a file with a wrong digest,
            // check_changed reports it afterwards.
            if (kind != known.end() && !same_kind(kind->second, value.type()))
                return {section, name,
                        fmt::format("section [{}], key {}: {} expected, not {}", section, name,
                                    Variant::type_name(kind->second), shown(value))};
        }
        Variant why;
        if (member->has_method("check_deserialize") && member->try_call("check_deserialize", args, &why) &&
            !why.as_string().empty()) {
            // The answer is read as "key: reason", and an empty one means no objection. "day: 40
            // is too late" gives the key day, which load looks up to name the line; without a
            // colon the whole text counts as the key.
            const std::string text = why.as_string();
            return {section, text.substr(0, text.find(':')),
                    fmt::format("section [{}], key {}", section, text)};
        }
    }
    return {};
}

bool Save::load_save(const std::string& path) {
    return load(path, false);
}

bool Save::load_changed_save(const std::string& path) {
    return load(path, true);
}

bool Save::load(const std::string& path, bool changed_accepted) {
    if (check_writable_path(path) != OK)
        return refuse(path, "only save files in the save folders are loaded");
    std::string text;
    if (Error err = Files::read_all(path, text, MAX_SAVE_BYTES); err != OK)
        return refuse(path, fmt::format("it cannot be read (error {})", static_cast<int>(err)));
    IniFile save;
    // Taken now but not acted on alone: a wrong digest first has to pass all the checks below,
    // since only then is the file called changed rather than damaged.
    const SaveDigest::Verdict verdict = SaveDigest::check(text);
    if (save.parse(text, path) != OK)
        return refuse_damaged(path, save.get_error_message());
    if (!save.has_section("meta"))
        return refuse_damaged(path, "it has no [meta] section");
    // Saves of the first format have no digest: their values are checked as ever.
    const bool sealed =
        verdict != SaveDigest::Verdict::NONE || save.has_section_key("meta", SaveDigest::FORMAT_KEY);
    if (sealed) {
        // The format key stands in meta and the digest at the very end, so a save that has the
        // first and not the second has lost its tail.
        if (verdict == SaveDigest::Verdict::NONE)
            return refuse_damaged(path, "its digest is missing: the file was cut short");
        const std::vector<std::string> listed = SaveDigest::listed_sections(save);
        const std::set<std::string> known(listed.begin(), listed.end());
        for (const std::string& section : listed)
            if (!save.has_section(section))
                return refuse_damaged(path, fmt::format("its section [{}] is missing", section));
        // meta and the digest's own section pass whether or not the list names them.
        for (const std::string& section : save.get_sections())
            if (section != "meta" && section != SaveDigest::SECTION && !known.count(section))
                return refuse_damaged(path, fmt::format("it holds an unknown section [{}]", section));
        if (SaveDigest::format_of(save) != SaveDigest::FORMAT && verdict == SaveDigest::Verdict::WRONG)
            return refuse_damaged(path, "its format is not one this game writes");
    }
    const Variant version = save.get_value("meta", "version");
    // An unknown or newer version only warns. When the game is at 100, a save of 101 or one
    // without a number brings the warning, while 100 and 99 pass silently.
    if (!version.is_int() || version.as_int() > game_version_) {
        std::string warning =
            version.is_int()
                ? fmt::format("[Save] {} comes from a newer version of the game ({}, this is {}); "
                              "loading what this version knows.",
                              path, version.as_int(), game_version_)
                : fmt::format(
                      "[Save] {} states no version this game knows ({}); loading what this version knows.",
                      path, shown(version));
        Console::print_error(warning);
        load_warned.emit(std::move(warning));
    }
    // Comes before check_save, so the fix-up can bring values into the kinds the members expect.
    // It works on the parsed copy, and the game is still untouched.
    if (fix_before_deserialize)
        fix_before_deserialize(save);
    std::vector<std::pair<Node*, Array>> sections;
    if (Refusal refusal = check_save(save, sections); !refusal.reason.empty()) {
        // Searches the text as read, so a key that only the fix-up put in has no line and the
        // message gives the path alone.
        const int line = line_of_key(text, refusal.section, refusal.key);
        const std::string where = line > 0 ? fmt::format("{}:{}", path, line) : path;
        // The same fault counts as damage when the digest is wrong too, and as a plain refusal
        // when the digest is good or the format has none.
        return verdict == SaveDigest::Verdict::WRONG ? refuse_damaged(where, refusal.reason)
                                                     : refuse(where, refusal.reason);
    }
    if (verdict == SaveDigest::Verdict::WRONG) {
        if (const std::string why = check_changed(save); !why.empty())
            return refuse_damaged(path, why);
        // Nothing is kept for the second attempt: load_changed_save reads and checks the file
        // again from the start, so a file altered in the meantime is judged anew.
        if (!changed_accepted) {
            const std::string why = "its digest does not match: it was changed outside the game";
            Console::printf("[Save] {}: {}; it loads only once the player agrees.", path, why);
            load_needs_confirmation.emit(path, why);
            return false;
        }
        Console::printf("[Save] {}: loading a save changed outside the game, as the player agreed.", path);
    }

    // From here on the game changes, so everything that can refuse must stay above this line.
    loading.emit();
    // A key the save lacks takes the value a new game gives, never the one of the game that ran.
    if (SceneTree* tree = get_tree())
        tree->call_group(RESET_GROUP, "reset");
    // sections holds plain node pointers, so no listener of loading and no reset may free a member
    // before its turn here.
    for (const auto& [member, args] : sections)
        member->call("deserialize", args);
    if (fix_after_deserialize)
        fix_after_deserialize(save);
    store_latest(path);
    loaded.emit();
    return true;
}

bool Save::load_latest() {
    // With no remembered path this is false without any message; otherwise the usual checks and
    // signals of a load apply.
    return !latest_save_path.empty() && load_save(latest_save_path);
}

Error Save::delete_save(const std::string& path) {
    if (Error err = check_writable_path(path); err != OK)
        return err;
    Error err = Files::remove(path);
    // Once the path is out of the list, new_save_path can give its slot away again.
    saves.erase(std::remove(saves.begin(), saves.end(), path), saves.end());
    deleted.emit();
    changed.emit();
    return err;
}

bool Save::handle_action(const std::string& action) {
    if (action == "quick_save") {
        // True says that the action was taken, not that the save succeeded; a failed write is told
        // by save_failed.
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
    // This is just a first sieve for a single file with the right ending. load still demands the
    // dot and one of the save folders, so a file dropped from elsewhere ends in load_refused.
    if (files.size() == 1 && !files[0].empty() && ends_with(files[0], SAVE_EXT))
        load_save(files[0]);
}

void Save::set_screen_picture_provider(std::function<std::shared_ptr<const Image>()> provider) {
    screen_picture_ = std::move(provider);
}

std::string Save::next_quick_save_path() const {
    // Reads the folder, unlike new_save_path, so quick saves of earlier runs keep their files
    // without being reported. The first gap is used: with QuickSave1 and QuickSave3 there, the
    // next is QuickSave2, so the numbers do not tell the age.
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
    // The path was just built inside the quick-save folder with the right ending, so OK stands in
    // for the path check.
    if (Error err = write_named(OK, get_qsave_dir(), path, save, save_failed); err != OK)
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
    // Means nothing until newest is set. The epoch of the file clock may lie after real file
    // times, so this default cannot serve as a lowest value, and the empty test below has to come
    // first.
    fs::file_time_type newest_time{};
    for (const std::string& name : files) {
        // The full ending keeps out the pictures, which end in ".png".
        if (!ends_with(name, std::string(".") + SAVE_EXT))
            continue;
        std::error_code ec;
        fs::file_time_type t = fs::last_write_time(Files::join(dir, name), ec);
        // A file whose time cannot be read, for instance because it has just vanished, is skipped;
        // of two equal times the first one listed stays.
        if (!ec && (newest.empty() || t > newest_time)) {
            newest = Files::join(dir, name);
            newest_time = t;
        }
    }
    // Only the newest is tried: if it is refused, no older quick save takes its place.
    return !newest.empty() && load_save(newest);
}
