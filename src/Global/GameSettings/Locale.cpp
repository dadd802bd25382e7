/*
 * Reads, lists and switches the game's language through the platform's TranslationServer, and adds
 * catalogues from disk when the node becomes ready. No locale is stored here: the value, the list
 * and the index are asked from the server on each call. An index is therefore a position in the
 * list of loaded locales at that moment. Without a server the list is empty, the value is an empty
 * string and setting one does nothing.
 */
#include "Global/GameSettings/Locale.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"
#include "engine/io/UserDirs.h"

#include <algorithm>
#include <memory>

using namespace eng;

StringArray Locale::locales() const {
    return platform().translations ? platform().translations->get_loaded_locales() : StringArray{};
}

Variant Locale::get_value() const {
    return platform().translations ? platform().translations->get_locale() : std::string();
}

void Locale::_set_value(const Variant& value) {
    // The server announces its own locale_changed, which the story runner follows.
    if (platform().translations)
        platform().translations->set_locale(value.as_string());
}

Variant Locale::get_default_value() const {
    return platform().translations ? platform().translations->get_fallback_locale()
                                   : std::string(TranslationServer::DEFAULT_FALLBACK_LOCALE);
}

bool Locale::accepts(const Variant& value) const {
    if (!value.is_string())
        return false;
    const StringArray all = locales();
    // Only this comparison uses the normalised spelling; _set_value hands the string on as
    // written.
    return std::find(all.begin(), all.end(), PoCatalogue::normalize_locale(value.str())) != all.end();
}

StringArray Locale::get_items() {
    StringArray items;
    // Same order as locales(), so that entry i here is the locale that set_item_index(i) picks.
    for (const std::string& locale : locales())
        items.push_back(tr(locale + ":name"));
    return items;
}

int Locale::get_item_index() {
    const StringArray all = locales();
    auto it = std::find(all.begin(), all.end(), get_value().as_string());
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

void Locale::set_item_index(int i) {
    const StringArray all = locales();
    if (i >= 0 && i < static_cast<int>(all.size()))
        set_value(all[static_cast<size_t>(i)]);
}

bool Locale::load_extra_locales(const std::string& parent_dir) {
    const std::string dir = Files::join(parent_dir, "localization");
    std::vector<std::string> files, dirs;
    // Most installs have no extra languages: a missing folder is no fault.
    if (platform().translations && !Files::exists(dir))
        return true;
    // A missing server also ends here, since the early return above needs one.
    if (!platform().translations || Files::list_dir(dir, files, dirs) != OK) {
        Console::print_error("An error occurred when trying to access " + parent_dir + "/localization/");
        return false;
    }
    for (const std::string& file : files) {
        if (Files::extension(file) != "po")
            continue;
        const std::string locale = PoCatalogue::normalize_locale(Files::base_name(file));
        // Asked again for each file, so that catalogues added earlier in this loop count as loaded
        // too.
        const StringArray loaded = locales();
        if (std::find(loaded.begin(), loaded.end(), locale) != loaded.end())
            continue;
        auto catalogue = std::make_shared<PoCatalogue>();
        // One unreadable catalogue is passed over; the others still load and the result stays
        // true.
        if (catalogue->load(Files::join(dir, file)) != OK)
            continue;
        // A locale named inside the catalogue wins; the file's name only fills the gap.
        if (catalogue->locale().empty())
            catalogue->set_locale(locale);
        platform().translations->add_catalogue(catalogue);
    }
    return true;
}

void Locale::on_ready() {
    std::string parent = platform().extra_locales_parent;
    if (parent.empty())
        parent = UserDirs::executable_dir();
    load_extra_locales(parent);
    std::string list;
    for (const std::string& locale : locales())
        list += (list.empty() ? "" : ", ") + locale;
    Console::print("[Settings] locales: " + list);
}
