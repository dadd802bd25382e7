#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// The plural rule of a catalogue, read from a "Plural-Forms:" header value such as
// "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 ? 1 : 2);". The expression is a small subset of C
// (n, integers, ! == != < <= > >= && || ?: % + - * / and parentheses), compiled once into a node list
// and evaluated without side effects: division by zero gives 0 and arithmetic wraps.
class PluralForms {
public:
    // The rule of English and most Western languages: two forms, plural = n != 1.
    PluralForms();

    // Reads a header value; on any fault returns false and keeps the English rule.
    bool parse(std::string_view header_value);

    int count() const { return count_; }
    // The form to use for a count; an out-of-range result of the expression gives form 0.
    int index(int64_t n) const;
    // The raw value of the expression for a count.
    int64_t evaluate(int64_t n) const;

    // Limits that keep hostile headers cheap.
    static constexpr int MAX_FORMS = 32;
    static constexpr size_t MAX_NODES = 512;
    static constexpr int MAX_DEPTH = 64;

    enum class Op : uint8_t {
        N,
        CONST,
        NOT,
        NEG,
        MUL,
        DIV,
        MOD,
        ADD,
        SUB,
        LT,
        LE,
        GT,
        GE,
        EQ,
        NE,
        AND,
        OR,
        COND,
    };
    struct Node {
        Op op = Op::CONST;
        int64_t value = 0;
        int32_t a = -1, b = -1, c = -1;
    };

private:
    class Compiler;
    int64_t eval(int32_t node, int64_t n) const;
    void set_english();

    int count_ = 2;
    std::vector<Node> nodes_;
    int32_t root_ = -1;
};

} // namespace eng
