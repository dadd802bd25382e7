#pragma once

#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/io/IniFile.h"

#include <string>

// The player's store that outlives every save and every run: seen events, the latest save, the last
// version that ran, a few preferences. Encrypted on disk; a plain file in its place is still read.
// Every change is written at once.
class Persistent : public eng::Node {
    ENG_CLASS(Persistent, eng::Node)
public:
    static constexpr const char* DEFAULT_DIR_NAME = "Lantrens";
    static constexpr const char* DEFAULT_FILE_NAME = "Persistent";

    // The store at DEFAULT_DIR/DEFAULT_PATH in the documents folder, loaded at once.
    Persistent();
    // A store at another path (tools, tests), loaded at once.
    explicit Persistent(std::string path, std::string pass_phrase = shipped_pass_phrase());

    static void bind_methods(eng::MethodTable& t);
    static std::string default_dir();
    static std::string default_path();
    // The build's pass phrase.
    static std::string shipped_pass_phrase();
    // Derives the key of the store at the path ahead (it costs tens of milliseconds), on any thread, so
    // that the store's load does not wait for it.
    static void prepare_key(const std::string& path, const std::string& pass_phrase = shipped_pass_phrase());

    eng::Variant get_value(const std::string& section, const std::string& key,
                           const eng::Variant& fallback = {}) const;
    void set_value(const std::string& section, const std::string& key, const eng::Variant& value);
    bool has_section(const std::string& section) const;
    void erase_section(const std::string& section);
    eng::Error save();

    bool print_enabled = false;

    const std::string& get_path() const { return path_; }
    const eng::IniFile& get_store() const { return cf_; }
    // The store as plain text, for the developer export.
    std::string to_text() const { return cf_.to_text(); }
    eng::Error export_plain(const std::string& path) const;
    // How the start's read ended: OK, or the error of the last read (ERR_FILE_NOT_FOUND for no file).
    eng::Error get_load_error() const { return load_error_; }
    // The outcome of the latest write.
    eng::Error get_last_save_error() const { return last_save_error_; }
    // Where an unreadable store file was moved before it was replaced; empty when none was.
    const std::string& get_kept_aside_path() const { return kept_aside_path_; }

private:
    void load();
    void keep_unreadable_aside();

    std::string path_;
    std::string pass_;
    eng::IniFile cf_;
    // Set when the file on disk could be read in neither form: it is kept before the first write.
    bool unreadable_on_disk_ = false;
    eng::Error load_error_ = eng::OK;
    eng::Error last_save_error_ = eng::OK;
    std::string kept_aside_path_;
};
