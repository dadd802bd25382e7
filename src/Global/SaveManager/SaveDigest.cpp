/*
 * Writes a save as text that ends in a digest of everything before it, and checks such text again.
 * sealed_text and check both build the ending with digest_section, so changing its layout would
 * stop existing files from checking as GOOD.
 */
#include "Global/SaveManager/SaveDigest.h"

#include "engine/io/TextDigest.h"

using namespace eng;

namespace {

std::string digest_section(const std::string& hex) {
    return std::string("\n[") + SaveDigest::SECTION + "]\n\n" + SaveDigest::KEY + "=\"" + hex + "\"\n";
}

} // namespace

std::string SaveDigest::sealed_text(const IniFile& save) {
    // The format comes first: a file cut inside its meta section cannot pass for an older save.
    IniFile sealed;
    sealed.set_value("meta", FORMAT_KEY, FORMAT);
    // The old format and section list are skipped, so sealing a save again cannot overwrite the
    // new values with stale ones.
    for (const auto& [key, value] : save.get_section("meta"))
        if (key.to_string() != FORMAT_KEY && key.to_string() != SECTIONS_KEY)
            sealed.set_value("meta", key.to_string(), value);
    StringArray sections;
    // An old digest section is dropped too, since a fresh one is appended after the body.
    for (const std::string& section : save.get_sections())
        if (section != "meta" && section != SECTION)
            sections.push_back(section);
    sealed.set_value("meta", SECTIONS_KEY, Variant(sections));
    for (const std::string& section : sections)
        for (const auto& [key, value] : save.get_section(section))
            sealed.set_value(section, key.to_string(), value);
    const std::string body = sealed.to_text();
    return body + digest_section(TextDigest::hex(body));
}

SaveDigest::Verdict SaveDigest::check(std::string_view text) {
    const std::string head = std::string("\n[") + SECTION + "]\n";
    // The last match is taken, so the same text earlier in the body is not mistaken for the
    // ending.
    const size_t at = text.rfind(head);
    if (at == std::string_view::npos)
        return Verdict::NONE;
    const std::string_view body = text.substr(0, at);
    // The whole tail is compared, so extra text after the digest also gives WRONG.
    return text.substr(at) == digest_section(TextDigest::hex(body)) ? Verdict::GOOD : Verdict::WRONG;
}

int SaveDigest::format_of(const IniFile& save) {
    const Variant format = save.get_value("meta", FORMAT_KEY);
    // A missing or non-integer format counts as 1.
    return format.is_int() ? static_cast<int>(format.as_int()) : 1;
}

std::vector<std::string> SaveDigest::listed_sections(const IniFile& save) {
    const Variant listed = save.get_value("meta", SECTIONS_KEY);
    std::vector<std::string> out;
    if (listed.type() == Variant::Type::STRING_ARRAY)
        for (const std::string& s : listed.string_array())
            out.push_back(s);
    return out;
}
