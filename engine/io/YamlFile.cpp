/*
 * Reads a whole file into memory, parses it with yaml-cpp and turns a read or parse failure into a
 * line number and a message. The number readers start from text(), so a list, a map or an empty
 * value fails before any conversion, and they write out only on success.
 */
#include "engine/io/YamlFile.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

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
    // read_all takes regular files only, so a folder or a FIFO is refused without waiting on it.
    std::string bytes;
    if (Error err = Files::read_all(path, bytes, MAX_BYTES); err != OK) {
        error_line = 1;
        error = Files::read_error_text(err, MAX_BYTES);
        return false;
    }
    try {
        root = YAML::Load(bytes);
        return true;
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from 0 and marks an unknown place with -1, so 4 is reported as 5
        // and -1 as 1.
        error_line = std::max(1, e.mark.line + 1);
        error = e.msg;
        return false;
    }
}

std::string YamlFile::text(const YAML::Node& node) {
    return node.IsScalar() ? node.Scalar() : std::string();
}

bool YamlFile::number(const YAML::Node& node, double low, double high, double& out) {
    const std::string t = text(node);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(t.c_str(), &end);
    // The end test refuses "12px". strtod also accepts "inf" and "nan", and a nan would pass both
    // range tests.
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(d) || d < low || d > high)
        return false;
    out = d;
    return true;
}

bool YamlFile::whole_number(const YAML::Node& node, long long low, long long high, long long& out) {
    const std::string t = text(node);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(t.c_str(), &end, 10);
    // Base 10 stops at a point, so "1.0" is refused. On overflow strtoll returns the nearest
    // limit, and only errno tells that from a real value.
    if (end != t.c_str() + t.size() || errno == ERANGE || n < low || n > high)
        return false;
    out = n;
    return true;
}

} // namespace eng
