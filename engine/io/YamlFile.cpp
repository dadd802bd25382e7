#include "engine/io/YamlFile.h"

#include "engine/core/Console.h"

#include <algorithm>

namespace eng {

bool YamlFile::load(const std::string& path, YAML::Node& root) {
    int line = 0;
    std::string error;
    if (load(path, root, line, error))
        return true;
    Console::printf_error("{}:{}: {}", path, line, error);
    return false;
}

bool YamlFile::load(const std::string& path, YAML::Node& root, int& error_line, std::string& error) {
    try {
        root = YAML::LoadFile(path);
        return true;
    } catch (const YAML::Exception& e) {
        // A file that cannot be opened has no position.
        error_line = std::max(1, e.mark.line + 1);
        error = e.msg;
        return false;
    }
}

} // namespace eng
