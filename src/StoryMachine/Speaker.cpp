#include "StoryMachine/Speaker.h"

#include "engine/io/TranslationServer.h"

#include <iterator>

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

template <class T>
void assign(eng::Variant& slot, const T& value, bool same) {
    if (!same)
        slot = eng::Variant(value);
}

} // namespace

eng::Variant Speaker::to_variant(const eng::TranslationServer& translations) const {
    eng::Dictionary out;
    write_to(out, translations);
    return out;
}

void Speaker::write_to(eng::Dictionary& out, const eng::TranslationServer& translations) const {
    constexpr size_t COUNT = std::size(KEYS);
    if (out.size() != COUNT || !(out.begin()->first == eng::Variant(KEYS[0]))) {
        out.clear();
        for (const char* key : KEYS)
            out.set(key, {});
    }
    auto e = out.begin();
    std::string shown = get_name(translations);
    assign(e[0].second, actor, e[0].second.is_string() && e[0].second.str() == actor);
    assign(e[1].second, color,
           e[1].second.type() == eng::Variant::Type::COLOR && e[1].second.as_color() == color);
    assign(e[2].second, no_name, e[2].second.is_bool() && e[2].second.as_bool() == no_name);
    assign(e[3].second, name_override, e[3].second.is_string() && e[3].second.str() == name_override);
    assign(e[4].second, shown, e[4].second.is_string() && e[4].second.str() == shown);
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
