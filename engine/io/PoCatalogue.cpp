/*
 * Parses gettext .po text into lookup tables and answers translation queries from them. load()
 * reads a file and passes it to parse(), which runs a Reader over the lines; its tables, plural
 * rule and locale move into the catalogue only when the whole text was accepted. Within Reader,
 * read_line() gathers fields into the has_ flags, strings and forms_ of the current entry, and
 * finish_entry() stores and resets them when the entry ends. find() then serves translate() and
 * translate_plural(), whose returned pointers last until the next successful parse.
 */
#include "engine/io/PoCatalogue.h"
#include "engine/core/Utf8.h"

#include "engine/core/Console.h"
#include "engine/core/TextTrim.h"
#include "engine/io/Files.h"

#include <fmt/format.h>

#include <cctype>
#include <optional>
#include <utility>

namespace eng {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view trim(std::string_view s) {
    return TextTrim::trim(s, " \t\r\n");
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// A short, printable quotation of input text for messages.
std::string quote_for_message(std::string_view s) {
    std::string out;
    // Bytes outside printable ASCII become '?', so a multi-byte character cut at byte 32 cannot
    // put a broken sequence in the message.
    for (char c : s.substr(0, 32))
        out += c >= 0x20 && c < 0x7F ? c : '?';
    if (s.size() > 32)
        out += "...";
    return out;
}

} // namespace

// One pass over the lines of a .po text; builds the messages into fresh maps so that a fault leaves
// the catalogue as it was.
class PoCatalogue::Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    std::optional<std::string> read(std::string_view text) {
        // Drops a UTF-8 byte order mark, which would otherwise be read as unexpected text at the
        // start of the first line.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            // For a last line without '\n', pos becomes size + 1, which ends the loop.
            pos = end + 1;
            ++line_no_;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (auto fault = check_text(line))
                return fault;
            if (auto fault = read_line(line))
                return fault;
        }
        return finish_entry();
    }

    MessageMap messages;
    std::unordered_map<std::string, MessageMap, StringHash, std::equal_to<>> contexts;
    PluralForms plural_forms;
    std::string locale;

private:
    enum class Field { NONE, CONTEXT, ID, PLURAL, STR };

    std::string fault(int line, std::string_view message) const {
        return fmt::format("{}:{}: {}", source_, line, message);
    }
    std::string fault(std::string_view message) const { return fault(line_no_, message); }

    std::optional<std::string> check_text(std::string_view line) const {
        for (size_t i = 0; i < line.size();) {
            if (line[i] == '\0')
                return fault("NUL byte in text");
            size_t len = Utf8::sequence_length(line.substr(i));
            if (len == 0)
                return fault("invalid UTF-8");
            i += len;
        }
        return std::nullopt;
    }

    std::optional<std::string> read_line(std::string_view line) {
        while (!line.empty() && is_blank(line.front()))
            line.remove_prefix(1);
        // A blank line ends the entry, so one placed between msgid and msgstr is reported as msgid
        // without msgstr.
        if (line.empty())
            return finish_entry();
        if (line.front() == '#') {
            // A comment starts the next entry; obsolete ("#~") and previous ("#|") lines are only comments.
            if (has_str_)
                if (auto f = finish_entry())
                    return f;
            // Flags are read after finish_entry() has cleared fuzzy_, so they apply to the new
            // entry.
            if (line.substr(0, 2) == "#,")
                read_flags(line.substr(2));
            return std::nullopt;
        }
        if (line.front() == '"') {
            if (field_ == Field::NONE)
                return fault("string without a keyword");
            return read_strings(line, *target_);
        }
        size_t k = 0;
        // The cast matters: isalnum() is undefined for negative char values, which non-ASCII bytes
        // can be.
        while (k < line.size() && (std::isalnum(static_cast<unsigned char>(line[k])) || line[k] == '_' ||
                                   line[k] == '[' || line[k] == ']'))
            ++k;
        std::string_view keyword = line.substr(0, k);
        std::string_view rest = line.substr(k);
        if (keyword.empty())
            return fault(fmt::format("unexpected text '{}'", quote_for_message(line)));
        // Once a msgstr was read, another msgctxt or msgid begins a new entry even without a blank
        // line between them.
        if (keyword == "msgctxt") {
            if (has_str_)
                if (auto f = finish_entry())
                    return f;
            if (has_id_)
                return fault("msgctxt after msgid");
            if (has_context_)
                return fault("duplicate msgctxt");
            has_context_ = true;
            start_line_ = line_no_;
            return begin_field(Field::CONTEXT, context_, rest, keyword);
        }
        if (keyword == "msgid") {
            if (has_str_)
                if (auto f = finish_entry())
                    return f;
            if (has_id_)
                return fault(id_line_, "msgid without msgstr");
            has_id_ = true;
            // With a context, start_line_ keeps the msgctxt line, which messages report as the
            // start of the entry; id_line_ is kept apart for reporting a missing msgstr.
            if (!has_context_)
                start_line_ = line_no_;
            id_line_ = line_no_;
            return begin_field(Field::ID, id_, rest, keyword);
        }
        if (keyword == "msgid_plural") {
            if (!has_id_ || has_str_)
                return fault("msgid_plural without msgid");
            if (has_plural_)
                return fault("duplicate msgid_plural");
            has_plural_ = true;
            return begin_field(Field::PLURAL, plural_, rest, keyword);
        }
        if (keyword == "msgstr") {
            if (!has_id_)
                return fault("msgstr without msgid");
            if (has_plural_)
                return fault("msgstr after msgid_plural (expected msgstr[0])");
            if (has_str_)
                return fault("duplicate msgstr");
            has_str_ = true;
            // emplace_back() may move the earlier strings, but begin_field() points target_ at the
            // new one at once, so no stale pointer is used.
            forms_.emplace_back();
            return begin_field(Field::STR, forms_.back(), rest, keyword);
        }
        // "msgstr[12]" has 10 characters, so the digits are the 2 from position 7. The size test
        // turns away empty brackets, which then end as an unknown keyword.
        if (keyword.substr(0, 7) == "msgstr[" && keyword.size() > 8 && keyword.back() == ']') {
            std::string_view digits = keyword.substr(7, keyword.size() - 8);
            size_t index = 0;
            for (char c : digits) {
                // Testing index before each multiplication keeps it at 1000009 or below, far from
                // overflow.
                if (c < '0' || c > '9' || index > 100000)
                    return fault(fmt::format("bad plural form index '{}'", quote_for_message(keyword)));
                index = index * 10 + static_cast<size_t>(c - '0');
            }
            if (!has_id_)
                return fault("msgstr without msgid");
            if (!has_plural_)
                return fault(fmt::format("msgstr[{}] without msgid_plural", index));
            // Forms must come as 0, 1, 2 without gaps, so that the position in forms_ equals the
            // plural form number.
            if (index != forms_.size())
                return fault(
                    fmt::format("msgstr[{}] out of order (expected msgstr[{}])", index, forms_.size()));
            has_str_ = true;
            forms_.emplace_back();
            return begin_field(Field::STR, forms_.back(), rest, keyword);
        }
        return fault(fmt::format("unknown keyword '{}'", quote_for_message(keyword)));
    }

    // Makes target the destination for this line and for the continuation lines that follow. The
    // opening quote is required on the keyword's own line, though the string may be empty, as in
    // msgid "" followed by further strings.
    std::optional<std::string> begin_field(Field field, std::string& target, std::string_view rest,
                                           std::string_view keyword) {
        field_ = field;
        target_ = &target;
        while (!rest.empty() && is_blank(rest.front()))
            rest.remove_prefix(1);
        if (rest.empty() || rest.front() != '"')
            return fault(fmt::format("expected a quoted string after {}", keyword));
        return read_strings(rest, target);
    }

    // Reads one or more quoted strings that fill a line, appending their decoded text.
    std::optional<std::string> read_strings(std::string_view s, std::string& out) {
        // Adjacent strings on one line join without a separator: "ab" "cd" adds abcd.
        size_t i = 0;
        while (i < s.size()) {
            if (is_blank(s[i])) {
                ++i;
                continue;
            }
            if (s[i] != '"')
                return fault("unexpected text after the string");
            ++i;
            bool closed = false;
            while (i < s.size()) {
                // Copy plain runs at once.
                size_t run = i;
                while (run < s.size() && s[run] != '"' && s[run] != '\\')
                    ++run;
                out.append(s.data() + i, run - i);
                i = run;
                if (i >= s.size())
                    break;
                if (s[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                }
                if (auto f = read_escape(s, i, out))
                    return f;
            }
            if (!closed)
                return fault("unterminated string");
        }
        return std::nullopt;
    }

    // s[i] is a backslash; decodes the escape and moves i past it.
    std::optional<std::string> read_escape(std::string_view s, size_t& i, std::string& out) {
        ++i;
        if (i >= s.size())
            return fault("unterminated string");
        char c = s[i++];
        switch (c) {
        case 'n':
            out += '\n';
            return std::nullopt;
        case 't':
            out += '\t';
            return std::nullopt;
        case 'r':
            out += '\r';
            return std::nullopt;
        case 'a':
            out += '\a';
            return std::nullopt;
        case 'b':
            out += '\b';
            return std::nullopt;
        case 'f':
            out += '\f';
            return std::nullopt;
        case 'v':
            out += '\v';
            return std::nullopt;
        case '"':
        case '\\':
        case '\'':
        case '?':
            out += c;
            return std::nullopt;
        default:
            break;
        }
        if (c >= '0' && c <= '7') {
            // Up to three octal digits form one byte: \101 is 1*64 + 0*8 + 1 = 65, 'A', while \400
            // would be 256 and is refused.
            unsigned value = static_cast<unsigned>(c - '0');
            for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k)
                value = value * 8 + static_cast<unsigned>(s[i++] - '0');
            if (value > 0xFF)
                return fault("octal escape out of range");
            out += static_cast<char>(value);
            return std::nullopt;
        }
        if (c == 'x') {
            // At most two hex digits are taken, so \x414 gives 'A' followed by a plain 4.
            unsigned value = 0;
            int digits = 0;
            for (; digits < 2 && i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++digits) {
                char h = lower(s[i++]);
                value = value * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : h - 'a' + 10);
            }
            if (digits == 0)
                return fault("\\x without hex digits");
            out += static_cast<char>(value);
            return std::nullopt;
        }
        if (c >= 0x20 && c < 0x7F)
            return fault(fmt::format("invalid escape sequence '\\{}'", c));
        return fault("invalid escape sequence");
    }

    // Looks for an exact fuzzy among the comma-separated flags; others, such as c-format, are
    // ignored.
    void read_flags(std::string_view flags) {
        while (!flags.empty()) {
            size_t comma = flags.find(',');
            if (trim(flags.substr(0, comma)) == "fuzzy")
                fuzzy_ = true;
            flags = comma == std::string_view::npos ? std::string_view{} : flags.substr(comma + 1);
        }
    }

    std::optional<std::string> finish_entry() {
        // Flags before a blank line still belong to the entry that follows.
        if (!has_context_ && !has_id_)
            return std::nullopt;
        // store_entry() may move id_ and forms_ away; the clear() calls below bring them back to a
        // known empty state for the next entry.
        std::optional<std::string> result = store_entry();
        has_context_ = has_id_ = has_plural_ = has_str_ = fuzzy_ = false;
        context_.clear();
        id_.clear();
        plural_.clear();
        forms_.clear();
        field_ = Field::NONE;
        target_ = nullptr;
        return result;
    }

    // Checks a complete entry and puts it into the map of its context. Incomplete entries, a
    // second header and duplicates are faults; fuzzy and wholly untranslated entries are skipped
    // silently, before the duplicate check.
    std::optional<std::string> store_entry() {
        if (!has_id_)
            return fault(start_line_, "msgctxt without msgid");
        if (!has_str_)
            return fault(id_line_, "msgid without msgstr");
        // An empty msgid is the header only when no msgctxt was given; has_str_ guarantees at
        // least one form for front() below.
        if (!has_context_ && id_.empty()) {
            // The header, used even when marked fuzzy (as msgfmt does).
            if (seen_header_)
                return fault(start_line_, fmt::format("duplicate header (first at line {})", header_line_));
            seen_header_ = true;
            header_line_ = start_line_;
            read_header(forms_.front());
            return std::nullopt;
        }
        if (fuzzy_)
            return std::nullopt;
        // One filled form is enough to keep a plural entry; its empty forms stay, and
        // translate_plural() returns null for them.
        bool any = false;
        for (const std::string& form : forms_)
            any = any || !form.empty();
        if (!any)
            return std::nullopt;
        // An empty msgctxt shares the map of messages without context, which matches find().
        MessageMap& map = context_.empty() ? messages : contexts[context_];
        // try_emplace() leaves id_ and the stored message alone when the key exists, so the line
        // of the first definition can be reported.
        auto [it, inserted] = map.try_emplace(std::move(id_));
        if (!inserted)
            return fault(start_line_,
                         fmt::format("duplicate message definition (first at line {})", it->second.line));
        it->second.forms = std::move(forms_);
        it->second.plural = has_plural_;
        it->second.line = start_line_;
        return std::nullopt;
    }

    // The header arrives with escapes decoded, so it is split at real newlines and each line at
    // its first colon; lines without one are skipped. A bad Plural-Forms value is only reported
    // and leaves the English rule, without failing the parse.
    void read_header(std::string_view header) {
        while (!header.empty()) {
            size_t end = header.find('\n');
            std::string_view line = header.substr(0, end);
            header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 1);
            size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            std::string_view name = trim(line.substr(0, colon));
            std::string_view value = trim(line.substr(colon + 1));
            if (equals_ignore_case(name, "Language"))
                locale = normalize_locale(value);
            else if (equals_ignore_case(name, "Plural-Forms") && !plural_forms.parse(value))
                Console::printf_error("[Translation] {}:{}: bad Plural-Forms \"{}\", using n != 1", source_,
                                      start_line_, quote_for_message(value));
        }
    }

    // A view, so the name passed to the constructor must outlive the Reader.
    std::string_view source_;
    int line_no_ = 0;
    int start_line_ = 0, id_line_ = 0, header_line_ = 0;
    bool has_context_ = false, has_id_ = false, has_plural_ = false, has_str_ = false, fuzzy_ = false;
    bool seen_header_ = false;
    std::string context_, id_, plural_;
    std::vector<std::string> forms_;
    Field field_ = Field::NONE;
    // Points at context_, id_, plural_ or the last element of forms_; null while field_ is NONE.
    std::string* target_ = nullptr;
};

// On failure only error_text_ changes, so a catalogue loaded earlier keeps its content. On success
// the old content is replaced as a whole, including a locale set through set_locale().
Error PoCatalogue::parse(std::string_view text, std::string_view source_name) {
    Reader reader(source_name);
    if (std::optional<std::string> fault = reader.read(text)) {
        error_text_ = std::move(*fault);
        Console::printf_error("[Translation] {}", error_text_);
        return ERR_PARSE_ERROR;
    }
    messages_ = std::move(reader.messages);
    contexts_ = std::move(reader.contexts);
    plural_forms_ = std::move(reader.plural_forms);
    locale_ = std::move(reader.locale);
    source_name_ = std::string(source_name);
    error_text_.clear();
    loaded_ = true;
    return OK;
}

// A missing file and a denied one are both returned as ERR_FILE_CANT_OPEN, while other read errors
// pass through with their own text. None of them touches the messages already loaded.
Error PoCatalogue::load(const std::string& path) {
    std::string text;
    if (Error err = Files::read_all(path, text, MAX_FILE_SIZE); err != OK) {
        const bool unopened = err == ERR_FILE_NOT_FOUND || err == ERR_FILE_NO_PERMISSION;
        error_text_ = fmt::format(
            "{}: {}", path, unopened ? "cannot open the file" : Files::read_error_text(err, MAX_FILE_SIZE));
        Console::printf_error("[Translation] {}", error_text_);
        return unopened ? ERR_FILE_CANT_OPEN : err;
    }
    return parse(text, path);
}

void PoCatalogue::set_locale(std::string_view locale) {
    locale_ = normalize_locale(locale);
}

size_t PoCatalogue::size() const {
    size_t total = messages_.size();
    for (const auto& [context, map] : contexts_)
        total += map.size();
    return total;
}

// An empty context selects the messages without one; an unknown context gives null rather than
// falling back to them.
const PoCatalogue::Message* PoCatalogue::find(std::string_view msgid, std::string_view context) const {
    const MessageMap* map = &messages_;
    if (!context.empty()) {
        auto c = contexts_.find(context);
        if (c == contexts_.end())
            return nullptr;
        map = &c->second;
    }
    auto it = map->find(msgid);
    return it == map->end() ? nullptr : &it->second;
}

const std::string* PoCatalogue::translate(std::string_view msgid, std::string_view context) const {
    const Message* message = find(msgid, context);
    // Stored messages have at least one form, since store_entry() demands a msgstr, so front() is
    // valid. For a plural message this is form 0.
    if (!message || message->forms.front().empty())
        return nullptr;
    return &message->forms.front();
}

const std::string* PoCatalogue::translate_plural(std::string_view msgid, std::string_view, int64_t n,
                                                 std::string_view context) const {
    const Message* message = find(msgid, context);
    if (!message)
        return nullptr;
    // A message without msgid_plural has one form, used for every n. The header's rule may yield
    // an index beyond the forms an entry lists: with forms 0 and 1 stored, an index of 2 gives
    // null.
    size_t index = message->plural ? static_cast<size_t>(plural_forms_.index(n)) : 0;
    if (index >= message->forms.size() || message->forms[index].empty())
        return nullptr;
    return &message->forms[index];
}

// Reduces different spellings of a locale to one: "pt-br.UTF-8" becomes "pt_BR" and "zh-hant-tw"
// becomes "zh_Hant_TW". Whatever follows the first '.' or '@' is dropped, so "sr@latin" becomes
// "sr".
std::string PoCatalogue::normalize_locale(std::string_view locale) {
    locale = trim(locale);
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string out;
    out.reserve(locale.size());
    size_t part = 0;
    while (!locale.empty()) {
        size_t sep = locale.find_first_of("-_");
        std::string_view piece = locale.substr(0, sep);
        locale = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
        if (piece.empty())
            continue;
        // part counts non-empty pieces, so doubled or leading separators add no extra '_'.
        if (part > 0)
            out += '_';
        for (size_t i = 0; i < piece.size(); ++i) {
            char c = piece[i];
            if (part == 0)
                out += lower(c);
            else if (piece.size() == 4) // a script such as Hant
                out += i == 0 ? upper(c) : lower(c);
            else
                out += upper(c);
        }
        ++part;
    }
    return out;
}

} // namespace eng
