#include "engine/io/YamlFile.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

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
        error_line = e.mark.is_null() ? 1 : std::max(1, fault_line(bytes, e));
        error = fault_message(e);
        return false;
    }
}

int YamlFile::fault_line(std::string_view source, const YAML::Exception& fault) {
    const YAML::Mark& mark = fault.mark;
    const char opener = fault.msg == YAML::ErrorMsg::END_OF_SEQ_FLOW   ? '['
                        : fault.msg == YAML::ErrorMsg::END_OF_MAP_FLOW ? '{'
                                                                       : '\0';
    if (!opener)
        return mark.line + 1;
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= source.size() && static_cast<int>(lines.size()) <= mark.line;) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        lines.push_back(source.substr(start, end - start));
        start = end + 1;
    }
    // The parser notices an unclosed list or map where the text goes on without it (often at the next
    // key): the mistake is at the line that opened it.
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].substr(0, lines[i].find(" #")).find(opener) != std::string_view::npos)
            return static_cast<int>(i) + 1;
    return mark.line + 1;
}

std::string YamlFile::fault_message(const YAML::Exception& fault) {
    if (fault.msg == YAML::ErrorMsg::END_OF_SEQ_FLOW)
        return "the list opened with \"[\" on this line is not closed with \"]\"";
    if (fault.msg == YAML::ErrorMsg::END_OF_MAP_FLOW)
        return "the map opened with \"{\" on this line is not closed with \"}\"";
    return fault.msg;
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
    if (end != t.c_str() + t.size() || errno == ERANGE || n < low || n > high)
        return false;
    out = n;
    return true;
}

} // namespace eng
