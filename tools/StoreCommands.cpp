#include "StoreCommands.h"

#include "Global/Persistent/Persistent.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/VariantText.h"

#include <cstdio>

using namespace eng;

namespace {

// The store's own console lines are diagnostics here; stdout carries only the requested output.
void console_to_stderr() {
    Console::set_sink([](Console::Stream, std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
}

// A store named on the command line is used only when it is a regular file, or a new file in a folder
// that exists: the tool makes no folders and moves nothing aside. The player's own store is made as the
// game makes it.
bool usable(const std::string& file, bool may_create) {
    if (file.empty())
        return true;
    if (Files::exists(file)) {
        if (Files::is_regular_file(file))
            return true;
        std::fprintf(stderr, "%s:0: not a regular file\n", file.c_str());
        return false;
    }
    if (!may_create) {
        std::fprintf(stderr, "%s:0: no such file\n", file.c_str());
        return false;
    }
    const std::string dir = Files::parent_dir(file);
    if (!Files::is_dir(dir.empty() ? "." : dir)) {
        std::fprintf(stderr, "%s:0: no such folder\n", file.c_str());
        return false;
    }
    return true;
}

bool readable(const Persistent& store) {
    Error err = store.get_load_error();
    return err == OK || err == ERR_FILE_NOT_FOUND;
}

} // namespace

int store_dump(const std::string& file) {
    console_to_stderr();
    if (!usable(file, false))
        return 1;
    Persistent store(file.empty() ? Persistent::default_path() : file);
    std::string text = store.to_text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return readable(store) ? 0 : 1;
}

int store_set(const std::string& file, const std::string& section, const std::string& key,
              const std::string& value_text) {
    console_to_stderr();
    Variant value;
    std::string error;
    if (VariantText::parse(value_text, value, &error) != OK) {
        std::fprintf(stderr, "value:1: %s\n", error.c_str());
        return 1;
    }
    if (value.is_nil()) {
        std::fprintf(stderr, "value:1: null would erase the key; use a value\n");
        return 1;
    }
    if (!IniFile::is_valid_section_name(section) || !IniFile::is_valid_key(key)) {
        std::fprintf(stderr, "store: invalid section or key name\n");
        return 1;
    }
    if (!usable(file, true))
        return 1;
    Persistent store(file.empty() ? Persistent::default_path() : file);
    store.print_enabled = true;
    store.set_value(section, key, value);
    return store.get_last_save_error() == OK ? 0 : 1;
}
