#pragma once

#include "StoryMachine/FFEvent.h"

#include <memory>
#include <string>
#include <vector>

// One parse: the text, its path, the tree (none when a line could not be placed) and the errors.
class FFParseResult {
public:
    struct Error {
        int ln = 0;
        std::string msg;
        bool operator==(const Error&) const = default;
    };

    std::string source_code;
    std::string source_path;
    std::unique_ptr<FFEvent> event;
    // Every error the parser has reported so far, over every file it parsed.
    std::vector<Error> errors;
};
