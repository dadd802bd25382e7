/*
 * Keeps sections of keys and values in cf_ and mirrors them to one encrypted file at path_. The
 * constructor loads the file; from then on reads come from memory, while set_value and
 * erase_section write the store back through save. unreadable_on_disk_ ties loading to saving: a
 * file that is there but could not be read is kept aside before the next write, and if that fails
 * nothing is written.
 */
#include "Global/Persistent/Persistent.h"

#include "engine/core/Console.h"
#include "engine/io/EncryptedText.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"

#include <chrono>
#include <ctime>

using namespace eng;

Persistent::Persistent() : Persistent(default_path()) {}

Persistent::Persistent(std::string path, std::string pass_phrase)
    : Node("Persistent"), path_(std::move(path)), pass_(std::move(pass_phrase)) {
    load();
}

void Persistent::bind_methods(MethodTable& t) {
    t.bind<&Persistent::get_value>("get_value");
    t.bind<&Persistent::set_value>("set_value");
    t.bind<&Persistent::has_section>("has_section");
    t.bind<&Persistent::erase_section>("erase_section");
}

std::string Persistent::default_dir() {
    return Files::join(UserDirs::documents_dir(), DEFAULT_DIR_NAME);
}

std::string Persistent::default_path() {
    return Files::join(default_dir(), DEFAULT_FILE_NAME);
}

std::string Persistent::shipped_pass_phrase() {
    return LANTRENS_PASS_PHRASE;
}

// Works from the file's own contents and leaves the loaded values alone; a file that cannot be
// read is passed over silently.
void Persistent::prepare_key(const std::string& path, const std::string& pass_phrase) {
    std::string data;
    if (Files::read_all(path, data) == OK)
        EncryptedText::prepare_key(data, pass_phrase);
}

void Persistent::load() {
    Files::make_dirs(Files::parent_dir(path_));
    cf_.clear();
    // A first run has no store yet: that is no fault, and the first write makes it.
    if (!Files::exists(path_)) {
        // Recorded although it is the normal first run, so a reader of load_error_ has to tell
        // this code from a real failure.
        load_error_ = ERR_FILE_NOT_FOUND;
        unreadable_on_disk_ = false;
        return;
    }
    Error err = cf_.load_encrypted_pass(path_, pass_);
    if (err == ERR_FILE_UNRECOGNIZED) {
        Console::print("[Persistent] unrecognized persistent. create a new one.");
        // A file not in the encrypted form is tried as plain text. If that works, its values are
        // kept and the next save writes them encrypted.
        err = cf_.load(path_);
    }
    load_error_ = err;
    if (err != OK) {
        Console::printf_error("[Persistent] loading {} failed with {}.", path_, static_cast<int>(err));
        // Drops whatever was read before the failure, so the store starts empty and not half
        // filled.
        cf_.clear();
        unreadable_on_disk_ = err != ERR_FILE_NOT_FOUND && Files::exists(path_);
    }
}

Variant Persistent::get_value(const std::string& section, const std::string& key,
                              const Variant& fallback) const {
    return cf_.get_value(section, key, fallback);
}

void Persistent::set_value(const std::string& section, const std::string& key, const Variant& value) {
    cf_.set_value(section, key, value);
    if (print_enabled)
        Console::printf("[Persistent] {}.{} = {}", section, key, value.to_string());
    // The result is not handed back: last_save_error_ holds it, and the new value stays in memory
    // even if the write fails.
    save();
}

bool Persistent::has_section(const std::string& section) const {
    return cf_.has_section(section);
}

void Persistent::erase_section(const std::string& section) {
    Console::printf("[Persistent] erase [{}]", section);
    cf_.erase_section(section);
    save();
}

// An empty result means the file could not be kept; the flag then stays set and save refuses to
// write.
void Persistent::keep_unreadable_aside() {
    if (const std::string aside = Files::keep_aside(path_); !aside.empty()) {
        Console::printf_error("[Persistent] the unreadable store was kept as {}.", aside);
        kept_aside_path_ = aside;
        unreadable_on_disk_ = false;
    }
}

Error Persistent::save() {
    if (unreadable_on_disk_)
        keep_unreadable_aside();
    Error err = Files::make_dirs(Files::parent_dir(path_));
    if (err == OK && unreadable_on_disk_)
        err = ERR_FILE_CANT_WRITE; // never write over a store we could not keep aside
    if (err == OK)
        err = cf_.save_encrypted_pass(path_, pass_);
    if (err != OK)
        Console::printf_error("[Persistent] saving {} failed with {}.", path_, static_cast<int>(err));
    last_save_error_ = err;
    return err;
}

// Writes the values unencrypted to the given path. It neither makes the directory nor changes
// last_save_error_, so the caller must use the returned error.
Error Persistent::export_plain(const std::string& path) const {
    Error err = cf_.save(path);
    if (err != OK)
        Console::printf_error("[Persistent] saving {} failed with {}.", path, static_cast<int>(err));
    return err;
}
