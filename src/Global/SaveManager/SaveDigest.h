#pragma once

#include "engine/io/IniFile.h"

#include <string>
#include <string_view>
#include <vector>

// The seal of a save file: its meta section names the format and every section written, and a last
// section holds the digest of all the bytes before it. Saves of format 1 (before the seal) have
// neither.
class SaveDigest {
public:
    static constexpr int FORMAT = 2;
    static constexpr const char* FORMAT_KEY = "format";
    static constexpr const char* SECTIONS_KEY = "sections";
    static constexpr const char* SECTION = "digest";
    static constexpr const char* KEY = "blake2b";

    enum class Verdict {
        NONE, // no digest at all
        GOOD,
        WRONG, // a digest that does not match the bytes before it, or bytes after it
    };

    // The text of the save as written: meta's format and sections set, the digest last.
    static std::string sealed_text(const eng::IniFile& save);
    static Verdict check(std::string_view text);
    // The format a parsed save states (1 when it states none).
    static int format_of(const eng::IniFile& save);
    // The sections a sealed save's meta lists; empty when it lists none or not as texts.
    static std::vector<std::string> listed_sections(const eng::IniFile& save);
};
