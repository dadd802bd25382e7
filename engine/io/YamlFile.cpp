#include "engine/io/YamlFile.h"

#include "engine/core/Console.h"

#include <algorithm>
#include <fstream>
#include <sstream>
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_line = 1;
        error = "cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    try {
        root = YAML::Load(content);
        return true;
    } catch (const YAML::Exception& e) {
        error_line = e.mark.is_null() ? 1 : std::max(1, fault_line(content, e));
        error = fault_message(e);
        return false;
    }
}

int YamlFile::fault_line(std::string_view text, const YAML::Exception& fault) {
    const YAML::Mark& mark = fault.mark;
    const char opener = fault.msg == YAML::ErrorMsg::END_OF_SEQ_FLOW   ? '['
                        : fault.msg == YAML::ErrorMsg::END_OF_MAP_FLOW ? '{'
                                                                       : '\0';
    if (!opener)
        return mark.line + 1;
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= text.size() && static_cast<int>(lines.size()) <= mark.line;) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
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

} // namespace eng
