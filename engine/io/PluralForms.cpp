/*
 * Turns the text of a plural rule into a flat list of nodes and picks a plural form for a number
 * by walking that list. parse() splits the header into fields, hands the expression to Compiler,
 * and installs the count, nodes and root together once everything has succeeded; otherwise
 * set_english() supplies the rule. index() and evaluate() then run eval() from root_, which
 * recurses through child indices into nodes_. Children are appended before their parent, so the
 * walk ends.
 */
#include "engine/io/PluralForms.h"

#include "engine/core/TextTrim.h"

#include <array>
#include <limits>
#include <string>

namespace eng {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view s) {
    return TextTrim::trim(s, " \t\n\r");
}

// Wrapping arithmetic: hostile expressions must not reach signed overflow.
int64_t wrap_add(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
// Also used for negation: 0 minus the smallest int64_t wraps back to that same value.
int64_t wrap_sub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t wrap_mul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

} // namespace

// A recursive-descent reader of the expression into the node list, with C's precedence.
class PluralForms::Compiler {
public:
    Compiler(std::string_view text, std::vector<Node>& nodes) : s_(text), nodes_(nodes) {}

    // The root node, or -1 when the text is not a whole, valid expression.
    int32_t compile() {
        int32_t root = ternary();
        skip_space();
        // ternary() stops at the first character it cannot use, so leftover text such as the
        // second n in "n n" shows up as pos_ short of the end.
        if (failed_ || pos_ != s_.size())
            return -1;
        return root;
    }

private:
    void skip_space() {
        while (pos_ < s_.size() && is_space(s_[pos_]))
            ++pos_;
    }
    bool accept(std::string_view token) {
        skip_space();
        // pos_ stays within the text, so substr() cannot throw; near the end it yields a shorter
        // piece that fails the comparison.
        if (s_.substr(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }
    // Accepts a one-character operator that is not the start of a longer one ("<" but not "<=").
    bool accept_single(char c, char not_followed_by) {
        skip_space();
        if (pos_ >= s_.size() || s_[pos_] != c)
            return false;
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == not_followed_by)
            return false;
        ++pos_;
        return true;
    }
    int32_t make(Op op, int32_t a = -1, int32_t b = -1, int32_t c = -1, int64_t value = 0) {
        // Once failed_ is set it stays set, so the -1 from a failed operand is not stored in a
        // node.
        if (failed_ || nodes_.size() >= MAX_NODES) {
            failed_ = true;
            return -1;
        }
        nodes_.push_back(Node{op, value, a, b, c});
        return static_cast<int32_t>(nodes_.size() - 1);
    }
    int32_t fail() {
        failed_ = true;
        return -1;
    }

    int32_t ternary() {
        // Each pair of parentheses passes through ternary() and unary(), so it costs two levels: a
        // bare n reaches depth 2, and 31 nested pairs reach 64, the last depth accepted. The early
        // exits leave depth_ raised, which has no effect because failed_ ends the parse.
        if (++depth_ > MAX_DEPTH)
            return fail();
        int32_t cond = binary(0);
        if (!failed_ && accept("?")) {
            // Both branches recurse into ternary(), which makes ?: right-associative: "n==1 ? 0 :
            // n==2 ? 1 : 2" groups as "n==1 ? 0 : (n==2 ? 1 : 2)".
            int32_t yes = ternary();
            if (failed_ || !accept(":"))
                return fail();
            int32_t no = ternary();
            cond = make(Op::COND, cond, yes, no);
        }
        --depth_;
        return failed_ ? -1 : cond;
    }
    // The binary operators from the loosest level to the tightest; at one level the longer token is
    // tried first, so "<=" is not read as "<".
    struct BinaryOp {
        std::string_view token;
        Op op;
    };
    static constexpr std::array<std::array<BinaryOp, 4>, 6> LEVELS = {{
        {{{"||", Op::OR}}},
        {{{"&&", Op::AND}}},
        {{{"==", Op::EQ}, {"!=", Op::NE}}},
        {{{"<=", Op::LE}, {">=", Op::GE}, {"<", Op::LT}, {">", Op::GT}}},
        {{{"+", Op::ADD}, {"-", Op::SUB}}},
        {{{"*", Op::MUL}, {"/", Op::DIV}, {"%", Op::MOD}}},
    }};

    // The operators of one level, left to right, over operands of the next tighter level.
    int32_t binary(size_t level) {
        if (level == LEVELS.size())
            return unary();
        int32_t left = binary(level + 1);
        while (!failed_) {
            const BinaryOp* found = nullptr;
            // Levels with fewer than four operators are padded with empty tokens, and accept("")
            // would succeed anywhere.
            for (const BinaryOp& candidate : LEVELS[level])
                if (!candidate.token.empty() && accept(candidate.token)) {
                    found = &candidate;
                    break;
                }
            if (!found)
                break;
            // Folding into left makes operators of one level left-associative: 10-4-3 becomes
            // (10-4)-3 = 3.
            left = make(found->op, left, binary(level + 1));
        }
        return left;
    }
    int32_t unary() {
        if (++depth_ > MAX_DEPTH)
            return fail();
        int32_t result;
        if (accept_single('!', '='))
            result = make(Op::NOT, unary());
        else if (accept("-"))
            result = make(Op::NEG, unary());
        else if (accept("+"))
            result = unary();
        else
            result = primary();
        --depth_;
        return failed_ ? -1 : result;
    }
    int32_t primary() {
        skip_space();
        if (pos_ >= s_.size())
            return fail();
        char c = s_[pos_];
        if (c == 'n') {
            ++pos_;
            return make(Op::N);
        }
        if (is_digit(c)) {
            int64_t value = 0;
            while (pos_ < s_.size() && is_digit(s_[pos_])) {
                int digit = s_[pos_++] - '0';
                // Tests before multiplying, so value * 10 + digit cannot overflow:
                // 9223372036854775807 is accepted, while a final 8 instead makes the limit
                // 922337203685477579, below the 922337203685477580 read so far.
                if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
                    return fail();
                value = value * 10 + digit;
            }
            return make(Op::CONST, -1, -1, -1, value);
        }
        if (c == '(') {
            ++pos_;
            int32_t inner = ternary();
            if (failed_ || !accept(")"))
                return fail();
            return inner;
        }
        return fail();
    }

    std::string_view s_;
    std::vector<Node>& nodes_;
    size_t pos_ = 0;
    int depth_ = 0;
    bool failed_ = false;
};

PluralForms::PluralForms() {
    set_english();
}

void PluralForms::set_english() {
    count_ = 2;
    // Node 2 compares nodes 0 and 1, n and the constant 1, giving 0 for n = 1 and 1 for any other
    // n.
    nodes_ = {Node{Op::N}, Node{Op::CONST, 1}, Node{Op::NE, 0, 0, 1}};
    root_ = 2;
}

bool PluralForms::parse(std::string_view header_value) {
    // Fields are "name=value" separated by ';', in any order.
    int count = 0;
    std::string_view expression;
    bool has_expression = false;
    std::string_view rest = header_value;
    while (!rest.empty()) {
        size_t semicolon = rest.find(';');
        std::string_view field = trim(rest.substr(0, semicolon));
        rest = semicolon == std::string_view::npos ? std::string_view{} : rest.substr(semicolon + 1);
        if (field.empty())
            continue;
        // Only the first '=' splits the field, so the == inside an expression stays in the value.
        size_t eq = field.find('=');
        if (eq == std::string_view::npos) {
            set_english();
            return false;
        }
        std::string_view name = trim(field.substr(0, eq));
        std::string_view value = trim(field.substr(eq + 1));
        if (name == "nplurals") {
            if (value.empty() || value.size() > 3)
                count = 0;
            else
                for (char c : value)
                    count = is_digit(c) && count >= 0 ? count * 10 + (c - '0') : -1;
        } else if (name == "plural") {
            expression = value;
            has_expression = true;
        }
    }
    if (count < 1 || count > MAX_FORMS || !has_expression) {
        set_english();
        return false;
    }
    std::vector<Node> nodes;
    Compiler compiler(expression, nodes);
    int32_t root = compiler.compile();
    if (root < 0) {
        set_english();
        return false;
    }
    count_ = count;
    nodes_ = std::move(nodes);
    root_ = root;
    return true;
}

int64_t PluralForms::evaluate(int64_t n) const {
    return eval(root_, n);
}

int PluralForms::index(int64_t n) const {
    int64_t form = evaluate(n);
    // The range test comes before the narrowing cast, so a huge result cannot wrap into a valid
    // form.
    return form >= 0 && form < count_ ? static_cast<int>(form) : 0;
}

int64_t PluralForms::eval(int32_t i, int64_t n) const {
    const Node& node = nodes_[static_cast<size_t>(i)];
    // Handled first are the operators with unused children, whose index of -1 must not reach
    // nodes_, and those that evaluate only the operands they need. The operators left for the
    // second switch take two operands.
    switch (node.op) {
    case Op::N:
        return n;
    case Op::CONST:
        return node.value;
    case Op::NOT:
        return !eval(node.a, n);
    case Op::NEG:
        return wrap_sub(0, eval(node.a, n));
    case Op::AND:
        return eval(node.a, n) && eval(node.b, n);
    case Op::OR:
        return eval(node.a, n) || eval(node.b, n);
    case Op::COND:
        return eval(node.a, n) ? eval(node.b, n) : eval(node.c, n);
    default:
        break;
    }
    int64_t a = eval(node.a, n);
    int64_t b = eval(node.b, n);
    switch (node.op) {
    case Op::MUL:
        return wrap_mul(a, b);
    case Op::DIV:
        if (b == 0)
            return 0;
        // The smallest int64_t divided by -1 overflows and can trap, so a wrapping negation
        // replaces the division.
        return b == -1 ? wrap_sub(0, a) : a / b;
    case Op::MOD:
        // Any remainder by -1 is 0, and returning it directly avoids the same overflow.
        return b == 0 || b == -1 ? 0 : a % b;
    case Op::ADD:
        return wrap_add(a, b);
    case Op::SUB:
        return wrap_sub(a, b);
    case Op::LT:
        return a < b;
    case Op::LE:
        return a <= b;
    case Op::GT:
        return a > b;
    case Op::GE:
        return a >= b;
    case Op::EQ:
        return a == b;
    case Op::NE:
        return a != b;
    default:
        return 0;
    }
}

} // namespace eng
