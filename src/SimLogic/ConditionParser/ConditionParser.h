#pragma once

#include "SimLogic/ConditionParser/FuncCall.h"
#include "engine/core/Variant.h"

#include <string>
#include <string_view>
#include <vector>

class FuncLibrary;

// Turns condition source text (one call per line) into call records and reports each faulty line.
class ConditionParser {
public:
    struct Line {
        std::string function;
        eng::Array args;
    };
    struct Result {
        std::vector<FuncCall> conditions;
        // "#n: message\n" for every faulty line; empty when all lines are sound.
        std::string errors;
    };

    // Enumerations whose member names are accepted as argument words: day periods, then weekdays.
    std::vector<eng::Dictionary> enums;

    ConditionParser();

    Line parse(std::string_view line) const;
    // The empty string when the call fits the library's declaration, else the first fault.
    static std::string validate(const Line& line, const FuncLibrary& library);
    Result parse_code_and_validate(std::string_view source, const FuncLibrary& library) const;

private:
    eng::Variant token_value(std::string_view token) const;
};
