#pragma once

#include <string>

// Identifiers of the form "UID-<type>-<unix seconds>".
class UID {
public:
    static std::string create(const std::string& type);
    static std::string get_type_str(const std::string& uid);
    static std::string get_id_str(const std::string& uid);
    static bool is_uid(const std::string& s);
    static bool is_valid(const std::string& s);
};
