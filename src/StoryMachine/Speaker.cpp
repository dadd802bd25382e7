#include "StoryMachine/Speaker.h"

#include "engine/io/TranslationServer.h"

#include <iterator>
#include <string_view>

std::string Speaker::get_name(const eng::TranslationServer& translations) const {
    if (no_name)
        return {};
    if (!name_override.empty())
        return name_override;
    std::string key = actor + ":name";
    const std::string* name = translations.translate(key);
    return name ? *name : key;
}

std::string Speaker::get_name() const {
    return get_name(eng::TranslationServer::get_default());
}

namespace {

constexpr const char* KEYS[] = {"actor", "color", "no_name", "name_override", "name"};

// The runner refills one dictionary per line: strings are rewritten in place, keeping their storage.
void set_text(eng::Variant& slot, std::string_view value) {
    if (!slot.is_string())
        slot = eng::Variant(value);
    else if (slot.str() != value)
        slot.str().assign(value);
}

} // namespace

eng::Variant Speaker::to_variant(const eng::TranslationServer& translations) const {
    eng::Dictionary out;
    write_to(out, translations);
    return out;
}

void Speaker::write_to(eng::Dictionary& out, const eng::TranslationServer& translations) const {
    constexpr size_t COUNT = std::size(KEYS);
    const bool laid_out =
        out.size() == COUNT && out.begin()->first.is_string() && out.begin()->first.str() == KEYS[0];
    if (!laid_out) {
        out.clear();
        for (const char* key : KEYS)
            out.set(key, {});
    }
    auto e = out.begin();
    set_text(e[0].second, actor);
    if (e[1].second.type() != eng::Variant::Type::COLOR || !(e[1].second.as_color() == color))
        e[1].second = color;
    if (!e[2].second.is_bool() || e[2].second.as_bool() != no_name)
        e[2].second = no_name;
    set_text(e[3].second, name_override);
    if (no_name)
        set_text(e[4].second, {});
    else if (!name_override.empty())
        set_text(e[4].second, name_override);
    else
        set_text(e[4].second, get_name(translations));
}

Speaker Speaker::from_variant(const eng::Variant& value) {
    Speaker s;
    if (!value.is_dictionary())
        return s;
    const eng::Dictionary& d = value.dictionary();
    s.actor = d.get("actor").as_string();
    s.color = d.get("color", s.color).as_color();
    s.no_name = d.get("no_name").as_bool();
    s.name_override = d.get("name_override").as_string();
    return s;
}
