#include "StoryMachine/Speaker.h"

#include "engine/io/TranslationServer.h"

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

eng::Variant Speaker::to_variant(const eng::TranslationServer& translations) const {
    return eng::Dictionary{{"actor", actor},
                           {"color", color},
                           {"no_name", no_name},
                           {"name_override", name_override},
                           {"name", get_name(translations)}};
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
