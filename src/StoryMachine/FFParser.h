#pragma once

#include "StoryMachine/FFParseResult.h"

#include "engine/core/Signal.h"

#include <string>
#include <string_view>
#include <vector>

// Turns the text of one story script into its story tree.
class FFParser {
public:
    // The language of a story file whose name and folder do not carry one.
    static constexpr const char* FALLBACK_LOCALE = "en_US";
    // Deeper blocks are refused, so no reader of a tree recurses without bound.
    static constexpr int MAX_DEPTH = 100;

    // The tree's links are set as paths and as objects; readers still call init().
    FFParseResult to_event(std::string_view text, const std::string& source_file);
    const std::vector<FFParseResult::Error>& get_errors() const { return errors_; }

    // One per error, in line order.
    eng::Signal<int, std::string> error;

    std::string source_file;
    int ln = 0;

private:
    void report(int line, std::string msg);

    std::vector<FFParseResult::Error> errors_;
};
