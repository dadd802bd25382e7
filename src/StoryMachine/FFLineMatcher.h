#pragma once

#include <string_view>

// Hand-written matchers for the two commonest line shapes, giving the answers of their PCRE2 patterns
// (PICTURE, COMMAND; UTF with Unicode classes) without the cost of a pattern match. They class ASCII
// characters only: where a character above ASCII would decide the answer, they leave it to the pattern.
// A subject is one trimmed line (no '\n').
class FFLineMatcher {
public:
    static constexpr const char* PICTURE = R"(^\$(v?)(?:\s+)(\w+)(?:\s+)?(?:with)?(?:\s+)?(\w+)?$)";
    static constexpr const char* COMMAND = R"(^@(\w+)\s*(.*)$)";

    enum class Result { NO_MATCH, MATCH, UNDECIDED };

    // The groups of PICTURE: "v" or nothing, the picture's name, the transition (empty when unset).
    struct Picture {
        bool is_video = false;
        std::string_view name;
        std::string_view transition;
    };
    // The groups of COMMAND: the function and the rest of the line after its blanks.
    struct Command {
        std::string_view function;
        std::string_view arguments;
    };

    static Result picture(std::string_view text, Picture& out);
    static Result command(std::string_view text, Command& out);
};
