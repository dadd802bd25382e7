#pragma once

#include <yaml-cpp/yaml.h>

#include <string>
#include <string_view>

namespace eng {

// Reading a YAML content file with its faults reported as "file:line: message" (include only where a
// file is read: the header is slow to compile).
class YamlFile {
public:
    // False, and a console line, when the file cannot be read or parsed.
    static bool load(const std::string& path, YAML::Node& root);
    // As load, with the fault's line and message handed back instead of printed.
    static bool load(const std::string& path, YAML::Node& root, int& error_line, std::string& error);
    // The node's line, counted from 1.
    static int line(const YAML::Node& node) { return node.Mark().line + 1; }
    // The line, counted from 1, of the mistake behind a parse fault in `text`: an unclosed [ or { is
    // told at the line that opened it, not where the parser noticed it.
    static int fault_line(std::string_view text, const YAML::Exception& fault);
    // The fault in the author's words where the parser's own are obscure.
    static std::string fault_message(const YAML::Exception& fault);
};

} // namespace eng
