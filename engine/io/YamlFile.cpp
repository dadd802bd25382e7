#include "engine/io/YamlFile.h"

#include "engine/core/Console.h"

namespace eng {

bool YamlFile::load(const std::string& path, YAML::Node& root) {
    try {
        root = YAML::LoadFile(path);
        return true;
    } catch (const YAML::Exception& e) {
        Console::printf_error("{}:{}: {}", path, e.mark.line + 1, e.msg);
        return false;
    }
}

} // namespace eng
