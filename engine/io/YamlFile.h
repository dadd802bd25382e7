#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <string>

namespace eng {

// Reading a YAML content file with its faults reported as "file:line: message" (include only where a
// file is read: the header is slow to compile). The helpers below read a node without the exceptions of
// yaml-cpp's conversions: a node of another kind or out of range is a fault the caller reports.
class YamlFile {
public:
    // Far above any content file read this way (theme, fonts, speakers).
    static constexpr size_t MAX_BYTES = size_t(4) << 20;

    // False, and a console line, when the file cannot be read or parsed. Only a regular file is read.
    static bool load(const std::string& path, YAML::Node& root);
    // As load, with the fault's line and message handed back instead of printed.
    static bool load(const std::string& path, YAML::Node& root, int& error_line, std::string& error);
    // The node's line, counted from 1.
    static int line(const YAML::Node& node) { return node.Mark().line + 1; }
    // The text of a plain value; "" for a list, a map or nothing (never a key any reader knows).
    static std::string text(const YAML::Node& node);
    // A finite number within [low, high].
    static bool number(const YAML::Node& node, double low, double high, double& out);
    // A whole number within [low, high].
    static bool whole_number(const YAML::Node& node, long long low, long long high, long long& out);
};

} // namespace eng
