#include "Global/UID.h"

#include <chrono>
#include <fmt/format.h>
#include <regex>

namespace {

std::string field(const std::string& uid, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = uid.find('-', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    size_t end = uid.find('-', start);
    return uid.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

std::string UID::create(const std::string& type) {
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return fmt::format("UID-{}-{}", type, now);
}

std::string UID::get_type_str(const std::string& uid) {
    return field(uid, 1);
}

std::string UID::get_id_str(const std::string& uid) {
    return field(uid, 2);
}

bool UID::is_uid(const std::string& s) {
    return s.rfind("UID-", 0) == 0;
}

bool UID::is_valid(const std::string& s) {
    static const std::regex pattern(R"(^UID-\w+-\d{10}$)");
    return std::regex_match(s, pattern);
}
