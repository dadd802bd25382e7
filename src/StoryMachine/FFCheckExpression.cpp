/*
 * Parses a boolean expression of function calls joined by not, and, or and parentheses, and
 * evaluates it against a function table. The parser writes its terms into one flat vector where
 * operands are indices, and a term is added only after its operands, so the top term comes last.
 * Evaluation starts at top_ and recurses through those indices. In both stages the returned bool
 * says whether the stage worked; the truth value and the error text travel separately.
 */
#include "StoryMachine/FFCheckExpression.h"

#include "StoryMachine/FFFunctionTable.h"

#include <fmt/format.h>

#include <charconv>

// Recursive descent over the text; the nesting bound keeps hostile input off the stack.
class FFCheckExpressionParser {
public:
    FFCheckExpressionParser(FFCheckExpression& out, std::string_view text) : out_(out), s_(text) {}

    // The whole text has to be used up: "a() b()" parses a(), then fails with unexpected "b()" at
    // column 5.
    bool run() {
        int top = parse_or(0);
        if (top < 0)
            return false;
        skip_blanks();
        if (pos_ < s_.size())
            return fail(fmt::format("unexpected \"{}\"", s_.substr(pos_, 16)));
        out_.top_ = top;
        return true;
    }

private:
    using Op = FFCheckExpression::Op;

    static bool is_name_char(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    // Only the first error is kept, as it is the one nearest the cause. The column counts bytes
    // from 1.
    bool fail(std::string msg) {
        if (out_.error_.empty())
            out_.error_ = fmt::format("{} at column {}", msg, pos_ + 1);
        return false;
    }
    int fail_term(std::string msg) {
        fail(std::move(msg));
        return -1;
    }

    void skip_blanks() {
        while (pos_ < s_.size() && static_cast<unsigned char>(s_[pos_]) <= 32)
            ++pos_;
    }

    // The next name, without consuming it.
    std::string_view peek_name() {
        skip_blanks();
        size_t e = pos_;
        while (e < s_.size() && is_name_char(s_[e]))
            ++e;
        return s_.substr(pos_, e - pos_);
    }

    // Compares the whole name, so "order" is not taken for "or" followed by "der". On a mismatch
    // only blanks are consumed.
    bool accept_keyword(std::string_view word) {
        if (peek_name() != word)
            return false;
        pos_ += word.size();
        return true;
    }

    bool accept(char c) {
        skip_blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Terms refer to each other by index because push_back may move the vector's elements.
    int add(FFCheckExpression::Term term) {
        out_.terms_.push_back(std::move(term));
        return static_cast<int>(out_.terms_.size()) - 1;
    }

    // Handles both levels: an OR chain takes AND chains as operands, and an AND chain takes
    // parse_not results, so "and" binds tighter than "or". For "a() or b() and not c()" the calls
    // a and b become terms 0 and 1, c is 2, NOT{2} is 3, AND{1, 3} is 4 and OR{0, 4} is 5. A lone
    // operand is returned as it is, with no chain term around it.
    int parse_chain(int depth, Op op, std::string_view keyword) {
        int first = op == Op::OR ? parse_chain(depth, Op::AND, "and") : parse_not(depth);
        if (first < 0 || !accept_keyword(keyword))
            return first;
        FFCheckExpression::Term term{op, {}, {}, {first}};
        do {
            int next = op == Op::OR ? parse_chain(depth, Op::AND, "and") : parse_not(depth);
            if (next < 0)
                return -1;
            term.operands.push_back(next);
        } while (accept_keyword(keyword));
        return add(std::move(term));
    }

    int parse_or(int depth) {
        if (depth > FFCheckExpression::MAX_NESTING)
            return fail_term("expression nested too deeply");
        return parse_chain(depth, Op::OR, "or");
    }

    // Each "not" and each parenthesis adds one to the depth, while a long flat chain adds none.
    int parse_not(int depth) {
        if (depth > FFCheckExpression::MAX_NESTING)
            return fail_term("expression nested too deeply");
        if (accept_keyword("not")) {
            int operand = parse_not(depth + 1);
            if (operand < 0)
                return -1;
            return add({Op::NOT, {}, {}, {operand}});
        }
        return parse_primary(depth);
    }

    int parse_primary(int depth) {
        if (accept('(')) {
            int inner = parse_or(depth + 1);
            if (inner < 0)
                return -1;
            if (!accept(')'))
                return fail_term("missing \")\"");
            return inner;
        }
        std::string_view name = peek_name();
        if (name.empty()) {
            if (pos_ >= s_.size())
                return fail_term("unexpected end of the expression");
            return fail_term(fmt::format("unexpected \"{}\"", s_.substr(pos_, 1)));
        }
        // "not" needs no test here, since parse_not has already consumed it as a keyword.
        if (name == "and" || name == "or")
            return fail_term(fmt::format("unexpected \"{}\"", name));
        pos_ += name.size();
        // No blanks are skipped before this test, so "f (1)" is refused while "f( 1 )" is
        // accepted.
        if (pos_ >= s_.size() || s_[pos_] != '(')
            return fail_term(fmt::format("\"{}\" is not a call (a name must be followed by \"(\")", name));
        ++pos_;
        FFCheckExpression::Term term{Op::CALL, std::string(name), {}, {}};
        if (!accept(')')) {
            do {
                eng::Variant value;
                // After a comma another literal is required, so "f(1,)" fails; "f()" never enters
                // the loop.
                if (!parse_literal(value))
                    return -1;
                term.args.push_back(std::move(value));
            } while (accept(','));
            if (!accept(')'))
                return fail_term(fmt::format("missing \")\" after the arguments of {}", term.name));
        }
        return add(std::move(term));
    }

    bool parse_integer(eng::Variant& out) {
        skip_blanks();
        size_t b = pos_;
        if (pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+'))
            ++pos_;
        size_t digits = pos_;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9')
            ++pos_;
        if (pos_ == digits) {
            // Goes back to the start, so that the error column points at the argument and not
            // behind a lone sign.
            pos_ = b;
            return fail("expected an argument (a \"string\", an integer or a [list])");
        }
        int64_t v = 0;
        const char* first = s_.data() + (s_[b] == '+' ? b + 1 : b);
        auto [p, ec] = std::from_chars(first, s_.data() + pos_, v);
        // Unlike a header value, an integer beyond the int64_t range is an error here and does not
        // turn into a real.
        if (ec != std::errc())
            return fail("integer out of range");
        out = v;
        return true;
    }

    bool parse_literal(eng::Variant& out) {
        skip_blanks();
        if (pos_ < s_.size() && s_[pos_] == '"') {
            // The string ends at the next double quote; there are no escapes, so it cannot contain
            // one.
            size_t close = s_.find('"', pos_ + 1);
            if (close == std::string_view::npos)
                return fail("unterminated string");
            out = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            return true;
        }
        if (accept('[')) {
            eng::Array list;
            if (!accept(']')) {
                do {
                    eng::Variant v;
                    // List elements are integers only: a string or an inner list is refused.
                    if (!parse_integer(v))
                        return false;
                    list.push_back(std::move(v));
                } while (accept(','));
                if (!accept(']'))
                    return fail("missing \"]\"");
            }
            out = std::move(list);
            return true;
        }
        return parse_integer(out);
    }

    FFCheckExpression& out_;
    std::string_view s_;
    size_t pos_ = 0;
};

bool FFCheckExpression::parse(std::string_view text) {
    terms_.clear();
    top_ = -1;
    error_.clear();
    if (!FFCheckExpressionParser(*this, text).run()) {
        // Terms added before the failure are dropped, so calls() returns nothing for a broken
        // expression, while error_ stays for eval.
        terms_.clear();
        top_ = -1;
        return false;
    }
    return true;
}

bool FFCheckExpression::eval(FFFunctionTable* table, bool& value, std::string& error) const {
    value = false;
    if (top_ < 0) {
        error = error_.empty() ? "no expression" : error_;
        return false;
    }
    // Every name is checked up front, so an unknown one is reported whatever the short-circuit skips.
    for (const Term& t : terms_) {
        if (t.op == Op::CALL && (table == nullptr || !table->has_function(t.name))) {
            error = fmt::format("unknown function {}", t.name);
            return false;
        }
    }
    // Every leaf of a parsed expression is a call, so a null table has already been turned away by
    // the loop above and can be dereferenced here.
    return eval_term(top_, *table, value, error);
}

// Lists the calls in the order of the text, repeated ones included, whether or not an evaluation
// would reach them.
std::vector<FFCheckExpression::Call> FFCheckExpression::calls() const {
    std::vector<Call> out;
    for (const Term& t : terms_)
        if (t.op == Op::CALL)
            out.push_back({t.name, t.args});
    return out;
}

bool FFCheckExpression::eval_term(int index, FFFunctionTable& table, bool& value, std::string& error) const {
    const Term& t = terms_[index];
    switch (t.op) {
    case Op::CALL: {
        eng::Variant result;
        std::string call_error;
        if (!table.call(t.name, t.args, result, call_error)) {
            error = fmt::format("{}: {}", t.name, call_error.empty() ? "the call failed" : call_error);
            return false;
        }
        value = result.truthy();
        return true;
    }
    case Op::NOT:
        if (!eval_term(t.operands[0], table, value, error))
            return false;
        value = !value;
        return true;
    case Op::AND:
    case Op::OR:
        for (int operand : t.operands) {
            if (!eval_term(operand, table, value, error))
                return false;
            // Stops at the first operand that decides the result: a false one for AND, a true one
            // for OR. With operands true, false, true under AND, the second ends the loop and the
            // third is never called.
            if (value == (t.op == Op::OR))
                return true;
        }
        // No operand decided, so value still holds the last one, which is the result: true for
        // AND, false for OR.
        return true;
    }
    return false;
}
