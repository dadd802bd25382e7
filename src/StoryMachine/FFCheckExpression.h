#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <string_view>
#include <vector>

class FFFunctionTable;

// The parsed form of a check's expression: calls with literal arguments (double-quoted strings,
// integers, bracketed lists of integers) joined by and, or, not and parentheses.
class FFCheckExpression {
public:
    static constexpr int MAX_NESTING = 64;

    // False with a message in error() when the text is no expression.
    bool parse(std::string_view text);
    const std::string& error() const { return error_; }
    // The truth value; false with a message in error when a name is unknown or a call fails.
    bool eval(FFFunctionTable* table, bool& value, std::string& error) const;

    struct Call {
        const std::string& name;
        const eng::Array& args;
    };
    // Every call of the parsed expression, in the order they were read; for checking without a run.
    std::vector<Call> calls() const;

private:
    enum class Op : uint8_t { CALL, NOT, AND, OR };
    struct Term {
        Op op;
        std::string name;          // CALL
        eng::Array args;           // CALL
        std::vector<int> operands; // NOT (one), AND / OR (two or more)
    };

    bool eval_term(int index, FFFunctionTable& table, bool& value, std::string& error) const;

    std::vector<Term> terms_;
    int top_ = -1;
    std::string error_;

    friend class FFCheckExpressionParser;
};
