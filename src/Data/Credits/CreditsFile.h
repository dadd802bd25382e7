#pragma once

#include "Data/Credits/Component.h"

#include <string>
#include <vector>

// The credits data file (credits.yaml in the resource root): a list of works, each a map of the fields
// of Component::Data. Every fault is told as "file:line: message" and leaves its entry out; the others
// are kept.
class CreditsFile {
public:
    static constexpr const char* FILE_NAME = "credits.yaml";

    struct Result {
        std::vector<Component::Data> works;
        std::vector<std::string> errors;
    };

    static Result load(const std::string& path);
};
