/*
 * Turns text such as "add_funds 50" into FuncCall records and collects a message for the lines
 * that do not fit. For each line of the source, parse cuts it at spaces and token_value turns the
 * words into numbers, enumeration values or "%" names; then validate holds the outcome against the
 * library's declaration. parse itself reports nothing: a malformed line shows up in validate as an
 * unknown name, a wrong count or a wrong type.
 */
#include "SimLogic/ConditionParser/ConditionParser.h"

#include "Global/Utils/G.h"
#include "SimLogic/ConditionParser/FuncLibrary.h"
#include "SimLogic/Time/GTime.h"
#include "engine/core/TextTrim.h"

#include <charconv>
#include <fmt/format.h>

namespace {

// The parts are views into the text, which has to outlive them. Adjacent separators give an empty
// part, so "a,,b" cut at ',' gives "a", "" and "b". Empty text gives one empty part, which is why
// parse can count on tokens[0].
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view strip(std::string_view s) {
    return eng::TextTrim::trim(s, " \t\n\r\v\f");
}

// An optional sign and decimal digits that fit in 64 bits; longer numbers are not integers.
bool parse_int(std::string_view s, int64_t& out) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || (s.size() == 1 && s.front() == '-'))
        return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Stopping early means trailing characters, as in "12a", and overflow sets ec; either way the
    // word is not an integer.
    return ec == std::errc() && end == s.data() + s.size();
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string enum_names(const eng::Dictionary& enumeration) {
    std::string out = "[";
    bool first = true;
    for (const auto& [name, value] : enumeration) {
        if (!first)
            out += ", ";
        first = false;
        out += name.to_string();
    }
    return out + "]";
}

bool is_enum_value(const eng::Dictionary& enumeration, const eng::Variant& v) {
    if (!v.is_int())
        return false;
    for (const auto& [name, value] : enumeration)
        if (value.as_int() == v.as_int())
            return true;
    return false;
}

} // namespace

ConditionParser::ConditionParser() : enums{GTime::day_period_enum(), GTime::week_day_enum()} {}

eng::Variant ConditionParser::token_value(std::string_view token) const {
    int64_t number = 0;
    if (parse_int(token, number))
        return number;
    std::string name = upper(token);
    // Only the word is put in upper case, not the member names. A name found in both enumerations
    // would give the day period, which is tried first.
    for (const eng::Dictionary& e : enums)
        if (const eng::Variant* v = e.find(name))
            return *v;
    // A doubled percent sign is taken off, so "%%abc" becomes "abc". A word without it gets one
    // percent sign in front, so "abc" becomes "%abc".
    if (token.starts_with("%%"))
        return std::string(token.substr(2));
    return "%" + std::string(strip(token));
}

ConditionParser::Line ConditionParser::parse(std::string_view line) const {
    std::vector<std::string_view> tokens = split(line, ' ');
    Line out;
    out.function = std::string(tokens[0]);
    bool list_open = false;
    std::vector<std::string_view> collected;
    // "is_weekday [ 1 3 ]" gives the function is_weekday and one argument, the list of 1 and 3.
    // Brackets are tokens of their own, and a second "[" starts the list afresh, so lists do not
    // nest. A list still open at the end of the line is not added, which leaves the call an
    // argument short.
    for (size_t i = 1; i < tokens.size(); ++i) {
        std::string_view token = tokens[i];
        if (token.starts_with("[")) {
            list_open = true;
            collected.clear();
        } else if (token.starts_with("]")) {
            // A closing bracket without an open list stands for nothing.
            if (!list_open)
                continue;
            eng::Array list;
            for (std::string_view item : collected)
                list.push_back(token_value(item));
            out.args.push_back(std::move(list));
            list_open = false;
            collected.clear();
        } else if (list_open) {
            collected.push_back(token);
        } else {
            out.args.push_back(token_value(token));
        }
    }
    return out;
}

std::string ConditionParser::validate(const Line& line, const FuncLibrary& library) {
    const eng::Dictionary* decl = library.find_declaration(line.function);
    if (!decl)
        return fmt::format("Function {} doesn't exist.", line.function);
    const eng::Variant* params_v = decl->find("args");
    const eng::Array params = params_v ? params_v->as_array() : eng::Array();
    // The counts must match exactly, so a descriptor's default does not fill in for a missing
    // argument. The loop below relies on this when it indexes line.args.
    if (params.size() != line.args.size())
        return fmt::format("Function {} needs {} arguments, but {} are given.", line.function, params.size(),
                           line.args.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const eng::Dictionary param = params[i].as_dictionary();
        const std::string arg_name = param.get("name").as_string();
        const eng::Variant& arg = line.args[i];
        if (arg.is_nil())
            return fmt::format("In function {}, arg #{}({}) not found.", line.function, i, arg_name);
        auto type = static_cast<G::ArgType>(param.get("type").as_int());
        if (!G::value_has_type(arg, type))
            return fmt::format("In function {}, arg #{}({}) should be of type {}, but is of type {}.",
                               line.function, i, arg_name, G::type_name(type), G::value_type_name(arg));
        const eng::Variant* enum_v = param.find("enum_dict");
        if (!enum_v)
            continue;
        const eng::Dictionary enumeration = enum_v->as_dictionary();
        if (arg.is_array()) {
            // An empty list passes. An unknown word has become "%" text in token_value, and
            // is_enum_value refuses whatever is not an integer.
            for (const eng::Variant& element : arg.array())
                if (!is_enum_value(enumeration, element))
                    return fmt::format(
                        "In function {}, arg #{}({}) should be an array of enum within {}, but has an array "
                        "element {}.",
                        line.function, i, arg_name, enum_names(enumeration), element.to_string());
        } else if (!is_enum_value(enumeration, arg)) {
            return fmt::format("In function {}, arg #{}({}) should be an enum within {}, but is {}.",
                               line.function, i, arg_name, enum_names(enumeration), arg.to_string());
        }
    }
    return {};
}

ConditionParser::Result ConditionParser::parse_code_and_validate(std::string_view source,
                                                                 const FuncLibrary& library) const {
    Result result;
    // Counts the non-blank lines from 0: with a call, an empty line and another call, the second
    // call is #1.
    int number = 0;
    for (std::string_view line : split(source, '\n')) {
        // Sources written on Windows end their lines with "\r"; it is not part of the call.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        Line parsed = parse(line);
        std::string error = validate(parsed, library);
        if (!error.empty())
            result.errors += fmt::format("#{}: {}\n", number, error);
        // The first fault ends the collecting but not the checking: later lines still add
        // messages, and calls accepted earlier stay in conditions, so a caller needs errors to
        // know whether the list is complete. Each record points to the library, which must outlive
        // it.
        if (result.errors.empty())
            result.conditions.push_back(
                FuncCall{&library, std::move(parsed.function), std::move(parsed.args), library.is_eval()});
        ++number;
    }
    return result;
}
