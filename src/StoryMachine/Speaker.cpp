/*
 * Resolves the name shown for a speaker from its flag, its override or a translation, in that
 * order.
 */
#include "StoryMachine/Speaker.h"

#include "engine/io/TranslationServer.h"

std::string Speaker::get_name(const eng::TranslationServer& translations) const {
    if (no_name)
        return {};
    if (!name_override.empty())
        return name_override;
    std::string key = actor + ":name";
    const std::string* name = translations.translate(key);
    // An untranslated actor "Anna" shows as "Anna:name".
    return name ? *name : key;
}

std::string Speaker::get_name() const {
    return get_name(eng::TranslationServer::get_default());
}
