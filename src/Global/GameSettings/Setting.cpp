/*
 * Applies a value before telling listeners, and translates labels, returning the key itself
 * without a server.
 */
#include "Global/GameSettings/Setting.h"

#include "engine/io/TranslationServer.h"

void Setting::set_value(const eng::Variant& value) {
    _set_value(value);
    value_changed.emit(value);
}

std::string Setting::tr(const std::string& key) const {
    return platform_.translations ? platform_.translations->tr(key) : key;
}
