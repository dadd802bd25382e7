#pragma once

#include "engine/io/IniFile.h"

#include <string>
#include <string_view>

// The developer run arguments: "main_scene_arguments" in the user data folder, section
// "MainSceneArguments", read only. A missing or unreadable file means every argument is false.
class RunArguments {
public:
    static constexpr const char* FILE_NAME = "main_scene_arguments";
    static constexpr const char* SECTION = "MainSceneArguments";

    static std::string default_path();

    // False, silently, when the file is missing or is not the typed INI notation.
    bool load(const std::string& path);
    bool parse(std::string_view text);
    bool is_loaded() const { return loaded_; }
    // True only for a stored boolean true.
    bool get_flag(const std::string& key) const;

private:
    eng::IniFile file_;
    bool loaded_ = false;
};
