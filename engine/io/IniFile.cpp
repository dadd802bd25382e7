/*
 * Keeps typed values in named sections and converts them to and from INI text, plain or encrypted.
 * Sections sit in a vector in order of first use, and section_index_ maps each name to its
 * position there, so the two must change together. Setting a value refuses names and keys that the
 * text could not carry, which lets to_text write them without escaping. Loading hands the file's
 * text, decrypted if need be, to parse, which fills a separate object and takes over its content
 * once the whole text is accepted. Saving runs through to_text and an atomic write.
 */
#include "engine/io/IniFile.h"
#include "engine/core/Utf8.h"

#include "engine/core/Console.h"
#include "engine/core/TextTrim.h"
#include "engine/io/Files.h"
#include "engine/io/VariantText.h"

#include <algorithm>

namespace eng {

namespace {

// A section with up to 16 keys has an empty index and is searched in order; the 17th key makes put
// index them all. An empty index therefore means "not indexed", not "no keys".
constexpr size_t INDEX_FROM = 16;

// A line feed is not blank here, because parse has to see each one to count lines. The carriage
// return is, so lines ending in CR LF read like those ending in LF.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
// character without the cast. Tabs and line breaks count as control characters.
bool has_control(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string_view trim(std::string_view s) {
    return TextTrim::trim(s, " \t\r");
}

// Cut to 200 bytes so that a huge refused name cannot flood the console.
std::string quoted(std::string_view s) {
    std::string out;
    VariantText::write_string(s.substr(0, 200), out);
    return out;
}

int line_at(std::string_view text, size_t offset) {
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

} // namespace

// There is no test for an empty name, so "[]" can head a section.
bool IniFile::is_valid_section_name(std::string_view name) {
    return name.find(']') == std::string_view::npos && !has_control(name) && Utf8::is_valid(name);
}

// Each test mirrors a step of parse: a leading "[" would read as a header, the first "=" ends the
// key, and spaces at the ends are trimmed away. The empty test must come first, since front() and
// back() need a character.
bool IniFile::is_valid_key(std::string_view key) {
    return !key.empty() && key.front() != '[' && key.find('=') == std::string_view::npos &&
           !has_control(key) && key.front() != ' ' && key.back() != ' ' && Utf8::is_valid(key);
}

const IniFile::Section* IniFile::find_section(const std::string& name) const {
    auto it = section_index_.find(name);
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

// try_emplace records the position that push_back then fills. The reference points into the
// vector, so adding or removing a section can invalidate it.
IniFile::Section& IniFile::ensure_section(const std::string& name) {
    auto [it, added] = section_index_.try_emplace(name, sections_.size());
    if (added)
        sections_.push_back(Section{name, {}, {}});
    return sections_[it->second];
}

// The pointer leads into s.keys and is good until that vector next changes.
const Variant* IniFile::find_key(const Section& s, const std::string& key) {
    if (!s.index.empty()) {
        auto it = s.index.find(key);
        return it == s.index.end() ? nullptr : &s.keys[it->second].second;
    }
    for (const auto& [k, v] : s.keys)
        if (k == key)
            return &v;
    return nullptr;
}

// Replacing a value keeps the key's place, so index positions stay right. For a new key the index
// entry is made first, while keys.size() is still its future position and key has not been moved
// from.
void IniFile::put(Section& s, std::string key, Variant value) {
    if (auto* old = const_cast<Variant*>(find_key(s, key))) {
        *old = std::move(value);
        return;
    }
    if (!s.index.empty())
        s.index.emplace(key, s.keys.size());
    s.keys.emplace_back(std::move(key), std::move(value));
    if (s.index.empty() && s.keys.size() > INDEX_FROM)
        for (size_t i = 0; i < s.keys.size(); ++i)
            s.index.emplace(s.keys[i].first, i);
}

void IniFile::erase_key(Section& s, const std::string& key) {
    auto it = std::find_if(s.keys.begin(), s.keys.end(), [&](const auto& e) { return e.first == key; });
    if (it == s.keys.end())
        return;
    s.keys.erase(it);
    // Keys behind the erased one have moved down by one, so the old positions are wrong. At 16
    // keys or fewer the index stays empty and find_key goes back to searching in order.
    s.index.clear();
    if (s.keys.size() > INDEX_FROM)
        for (size_t i = 0; i < s.keys.size(); ++i)
            s.index.emplace(s.keys[i].first, i);
}

void IniFile::remove_section(const std::string& name) {
    auto it = section_index_.find(name);
    if (it == section_index_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Sections behind the removed one have shifted, so the positions are numbered afresh.
    section_index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        section_index_.emplace(sections_[i].name, i);
}

// All checks come before ensure_section, so a refused value or a nil does not leave an empty
// section behind.
void IniFile::set_value(const std::string& section, const std::string& key, Variant value) {
    if (!is_valid_section_name(section)) {
        Console::printf_error("[IniFile] refused the section name {}: it cannot be written", quoted(section));
        return;
    }
    if (!is_valid_key(key)) {
        Console::printf_error("[IniFile] refused the key {} in [{}]: it cannot be written", quoted(key),
                              section);
        return;
    }
    if (value.is_nil()) {
        erase_section_key(section, key);
        return;
    }
    if (!VariantText::within_depth(value)) {
        Console::printf_error("[IniFile] refused {} in [{}]: the value nests deeper than {}", key, section,
                              VariantText::MAX_DEPTH);
        return;
    }
    put(ensure_section(section), key, std::move(value));
}

// Neither set_value nor parse stores a nil, so a key that is found has a real value and the
// fallback stands for a missing key or section.
Variant IniFile::get_value(const std::string& section, const std::string& key,
                           const Variant& fallback) const {
    const Section* s = find_section(section);
    const Variant* v = s ? find_key(*s, key) : nullptr;
    return v ? *v : fallback;
}

bool IniFile::has_section(const std::string& section) const {
    return find_section(section) != nullptr;
}

bool IniFile::has_section_key(const std::string& section, const std::string& key) const {
    const Section* s = find_section(section);
    return s && find_key(*s, key);
}

std::vector<std::string> IniFile::get_sections() const {
    std::vector<std::string> out;
    out.reserve(sections_.size());
    for (const Section& s : sections_)
        out.push_back(s.name);
    return out;
}

std::vector<std::string> IniFile::get_section_keys(const std::string& section) const {
    std::vector<std::string> out;
    if (const Section* s = find_section(section)) {
        out.reserve(s->keys.size());
        for (const auto& [k, v] : s->keys)
            out.push_back(k);
    }
    return out;
}

Dictionary IniFile::get_section(const std::string& section) const {
    std::vector<Dictionary::Entry> entries;
    if (const Section* s = find_section(section)) {
        entries.reserve(s->keys.size());
        for (const auto& [k, v] : s->keys)
            entries.emplace_back(Variant(k), v);
    }
    // put keeps keys unique within a section, which is what allows building the dictionary from
    // entries taken as distinct.
    return Dictionary::from_distinct_entries(std::move(entries));
}

void IniFile::erase_section(const std::string& section) {
    remove_section(section);
}

void IniFile::erase_section_key(const std::string& section, const std::string& key) {
    auto it = section_index_.find(section);
    if (it == section_index_.end())
        return;
    Section& s = sections_[it->second];
    erase_key(s, key);
    // s refers into sections_ and dangles once the section is removed, so this has to be the last
    // step.
    if (s.keys.empty())
        remove_section(section);
}

// The salt and the last parse error are kept.
void IniFile::clear() {
    sections_.clear();
    section_index_.clear();
}

std::string IniFile::to_text() const {
    std::string out;
    // A rough size to save reallocations: 4 covers the brackets and two line feeds, 32 is a guess
    // per key. A section "ab" with 3 keys counts 2 + 4 + 96 = 102; longer text just makes the
    // string grow.
    size_t estimate = 0;
    for (const Section& s : sections_)
        estimate += s.name.size() + 4 + s.keys.size() * 32;
    out.reserve(estimate);
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (i)
            out += '\n';
        out += '[';
        out += s.name;
        out += "]\n\n";
        for (const auto& [k, v] : s.keys) {
            out += k;
            out += '=';
            VariantText::write(v, out);
            out += '\n';
        }
    }
    return out;
}

// Touches the error fields but not the sections, and returns the code so that parse can fail in
// one statement.
Error IniFile::fail_parse(std::string_view source, int line, const std::string& message) {
    error_line_ = line;
    error_message_ = fmt::format("{}:{}: {}", source, line, message);
    Console::printf_error("[IniFile] {}", error_message_);
    return ERR_PARSE_ERROR;
}

Error IniFile::parse(std::string_view text, std::string_view source_name) {
    // The whole text is checked up front, before any line is counted, so line_at works out the
    // line from the offset of the bad byte.
    size_t bad = 0;
    if (!Utf8::is_valid(text, &bad))
        return fail_parse(source_name, line_at(text, bad), "invalid UTF-8");
    IniFile result;
    const size_t n = text.size();
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first row.
    size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    int line = 1;
    std::string section;
    // A flag of its own, because an empty section string may also be the valid name from "[]".
    bool in_section = false;
    // Position of the current section in result, while it exists.
    size_t current = std::string::npos;
    for (;;) {
        while (pos < n && (is_blank(text[pos]) || text[pos] == '\n')) {
            if (text[pos] == '\n')
                ++line;
            ++pos;
        }
        if (pos >= n)
            break;
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = n;
        // The row serves for finding the header or key. The value is read from text instead, so it
        // is not bound to end on this line.
        std::string_view row = text.substr(pos, eol - pos);
        if (row.front() == '[') {
            size_t close = row.find(']');
            if (close == std::string_view::npos)
                return fail_parse(source_name, line, "unterminated section header");
            // For "[ab]" close is 3, so the name is the 2 characters from position 1.
            std::string_view name = row.substr(1, close - 1);
            if (!trim(row.substr(close + 1)).empty())
                return fail_parse(source_name, line, "unexpected text after the section header");
            if (!is_valid_section_name(name))
                return fail_parse(source_name, line, "invalid section name");
            section.assign(name);
            in_section = true;
            // The section is not created yet: a header without keys leaves nothing behind, and a
            // repeated header adds to the section that already has the name.
            current = std::string::npos;
            pos = eol;
            continue;
        }
        size_t eq = row.find('=');
        if (eq == std::string_view::npos)
            return fail_parse(source_name, line, "expected '=' after the key");
        std::string_view key = trim(row.substr(0, eq));
        if (key.empty())
            return fail_parse(source_name, line, "empty key");
        if (!is_valid_key(key))
            return fail_parse(source_name, line, "invalid key");
        if (!in_section)
            return fail_parse(source_name, line, "key outside of a section");
        // eq counts from the start of the row, which is pos, so this lands just behind the "=".
        pos += eq + 1;
        Variant value;
        std::string error;
        if (!VariantText::read_value(text, pos, line, value, error))
            return fail_parse(source_name, line, error);
        while (pos < n && is_blank(text[pos]))
            ++pos;
        // The line feed is left in place for the loop at the top, which counts it.
        if (pos < n && text[pos] != '\n')
            return fail_parse(source_name, line, "unexpected text after the value");
        // As in set_value, nil erases an earlier key. That may remove the section and shift
        // positions, so current is forgotten and looked up again at the next value.
        if (value.is_nil()) {
            result.erase_section_key(section, std::string(key));
            current = std::string::npos;
            continue;
        }
        if (current == std::string::npos) {
            result.ensure_section(section);
            current = result.section_index_[section];
        }
        put(result.sections_[current], std::string(key), std::move(value));
    }
    // Reached when every row was accepted; an earlier return drops result and leaves the old
    // content alone. The salt is not part of the exchange.
    sections_ = std::move(result.sections_);
    section_index_ = std::move(result.section_index_);
    error_line_ = 0;
    error_message_.clear();
    return OK;
}

Error IniFile::load(const std::string& path) {
    std::string text;
    if (Error err = Files::read_all(path, text); err != OK) {
        Console::printf_error("[IniFile] cannot read {}: {} ({})", path, Files::read_error_text(err),
                              error_name(err));
        return err;
    }
    return parse(text, path);
}

Error IniFile::save(const std::string& path) const {
    Error err = Files::write_atomic(path, to_text());
    if (err != OK)
        Console::printf_error("[IniFile] cannot write {}: {}", path, error_name(err));
    return err;
}

// The first save without a loaded salt draws one, and later saves of this object go on using it.
Error IniFile::save_encrypted_pass(const std::string& path, std::string_view pass) {
    if (!salt_)
        salt_ = EncryptedText::random_salt();
    std::string data;
    Error err = EncryptedText::seal(to_text(), pass, *salt_, data);
    if (err == OK)
        err = Files::write_atomic(path, data);
    if (err != OK)
        Console::printf_error("[IniFile] cannot write {}: {}", path, error_name(err));
    return err;
}

Error IniFile::load_encrypted_pass(const std::string& path, std::string_view pass) {
    std::string data;
    if (Error err = Files::read_all(path, data); err != OK) {
        Console::printf_error("[IniFile] cannot read {}: {} ({})", path, Files::read_error_text(err),
                              error_name(err));
        return err;
    }
    std::string text;
    // Held locally until the text has been both opened and parsed, so a failed load does not
    // change the salt used by later saves.
    EncryptedText::Salt salt{};
    Error err = EncryptedText::open(data, pass, text, salt);
    // Other failures of open are returned without a message, which leaves the caller free to try
    // the file as plain text.
    if (err == ERR_FILE_CORRUPT)
        Console::printf_error("[IniFile] {} is damaged or sealed with another pass phrase", path);
    if (err != OK)
        return err;
    if (parse(text, path) != OK)
        return ERR_PARSE_ERROR;
    salt_ = salt;
    return OK;
}

} // namespace eng
