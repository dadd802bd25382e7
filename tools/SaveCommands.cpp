/*
 * Reads a save file, parses it as INI text and prints its sections as one indented JSON object.
 * Errors go to stderr with status 1, and the JSON is written only after both reading and parsing
 * have succeeded.
 */
#include "SaveCommands.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/io/Json.h"

#include <cstdio>

using namespace eng;

int save_dump(const std::string& file) {
    // The reader's own console lines would repeat the diagnostic below.
    Console::set_quiet(true);
    std::string text;
    if (Error err = Files::read_all(file, text); err != OK) {
        std::fprintf(stderr, "%s:1: cannot read the file: %s\n", file.c_str(),
                     Files::read_error_text(err).c_str());
        return 1;
    }
    IniFile save;
    if (save.parse(text, file) != OK) {
        std::fprintf(stderr, "%s\n", save.get_error_message().c_str());
        return 1;
    }
    Dictionary out;
    for (const std::string& section : save.get_sections())
        out.set(section, save.get_section(section));
    std::string json = Json::stringify(out, 2);
    json += '\n';
    // Written by length, so a zero byte in the text would not cut the output short.
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
