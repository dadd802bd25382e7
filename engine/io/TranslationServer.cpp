/*
 * Keeps translation catalogues grouped by locale and answers look-ups from a flat search list
 * prepared in advance. Every change to the groups or to either locale ends in rebuild_chain, which
 * refills the list and takes a new stamp; translate and tr_n then walk the list and stop at the
 * first hit. The list holds raw pointers to catalogues that the groups own, so it has to be
 * rebuilt before the next look-up once a group has changed. load_folder feeds its files through
 * add_catalogue, and has_translation builds a list of its own.
 */
#include "engine/io/TranslationServer.h"

#include "engine/core/Console.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

// Without a '_' find returns npos and substr keeps the whole text: "zh_CN" gives "zh", "de" gives
// "de". The result points into the caller's string.
std::string_view language_of(std::string_view locale) {
    return locale.substr(0, locale.find('_'));
}

} // namespace

TranslationServer::TranslationServer() : locale_(DEFAULT_FALLBACK_LOCALE) {
    rebuild_chain();
}

TranslationServer& TranslationServer::get_default() {
    static TranslationServer server;
    return server;
}

bool TranslationServer::add_catalogue(std::shared_ptr<PoCatalogue> catalogue) {
    if (!catalogue || !catalogue->is_loaded()) {
        Console::print_error("[Translation] cannot add a catalogue that is not loaded");
        return false;
    }
    if (catalogue->locale().empty()) {
        Console::printf_error("[Translation] catalogue {} has no locale", catalogue->source_name());
        return false;
    }
    // One group per locale, appended at the end, so locales_ stays in the order of first use.
    auto it = std::find_if(locales_.begin(), locales_.end(),
                           [&](const LocaleCatalogues& l) { return l.locale == catalogue->locale(); });
    if (it == locales_.end())
        it = locales_.insert(locales_.end(), LocaleCatalogues{catalogue->locale(), {}});
    // Adding the same object again succeeds but leaves it in its old place; it does not become the
    // newest.
    if (std::find(it->catalogues.begin(), it->catalogues.end(), catalogue) == it->catalogues.end())
        it->catalogues.push_back(std::move(catalogue));
    rebuild_chain();
    return true;
}

bool TranslationServer::remove_catalogue(const std::shared_ptr<PoCatalogue>& catalogue) {
    for (auto it = locales_.begin(); it != locales_.end(); ++it) {
        auto c = std::find(it->catalogues.begin(), it->catalogues.end(), catalogue);
        if (c == it->catalogues.end())
            continue;
        it->catalogues.erase(c);
        // An empty group must go, because get_loaded_locales lists every group there is.
        if (it->catalogues.empty())
            locales_.erase(it);
        rebuild_chain();
        return true;
    }
    return false;
}

void TranslationServer::clear() {
    locales_.clear();
    rebuild_chain();
}

Error TranslationServer::load_folder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so a file whose type cannot be read is passed over without ending
        // the listing.
        std::error_code type_ec;
        if (it->path().extension() == ".po" && it->is_regular_file(type_ec))
            files.push_back(it->path());
    }
    if (ec) {
        Console::printf_error("[Translation] cannot read the folder {}: {}", dir, ec.message());
        return ec == std::errc::no_such_file_or_directory ? ERR_FILE_NOT_FOUND : ERR_FILE_CANT_OPEN;
    }
    // Directory order is unspecified. Sorting fixes which catalogue is added last and so wins when
    // two files share a locale.
    std::sort(files.begin(), files.end());
    Error first = OK;
    for (const fs::path& file : files) {
        auto catalogue = std::make_shared<PoCatalogue>();
        Error err = catalogue->load(file.string());
        if (err == OK && catalogue->locale().empty())
            catalogue->set_locale(file.stem().string());
        if (err == OK && !add_catalogue(catalogue))
            err = ERR_INVALID_DATA;
        // Later files still load after a failure; only the first error is kept.
        if (first == OK)
            first = err;
    }
    return first;
}

void TranslationServer::set_locale(std::string_view locale, bool notify) {
    std::string normalized = PoCatalogue::normalize_locale(locale);
    // Compared after normalising, so another spelling of the current locale causes no new stamp
    // and no signal.
    if (normalized == locale_)
        return;
    locale_ = std::move(normalized);
    rebuild_chain();
    // Emitted after the rebuild, so listeners that translate at once already get the new locale.
    if (notify)
        locale_changed.emit(locale_);
}

void TranslationServer::set_fallback_locale(std::string_view locale) {
    fallback_ = PoCatalogue::normalize_locale(locale);
    rebuild_chain();
}

StringArray TranslationServer::get_loaded_locales() const {
    StringArray out;
    out.reserve(locales_.size());
    for (const LocaleCatalogues& l : locales_)
        out.push_back(l.locale);
    return out;
}

const TranslationServer::LocaleCatalogues* TranslationServer::find_locale(std::string_view locale) const {
    for (const LocaleCatalogues& l : locales_)
        if (l.locale == locale)
            return &l;
    return nullptr;
}

void TranslationServer::append_chain(std::string_view locale, std::vector<const PoCatalogue*>& chain) const {
    std::string_view language = language_of(locale);
    // With de_DE as current and en_US as fallback the list runs de_DE, de, en_US, en. For a plain
    // "de" both names find the same group, and the duplicate check below keeps each catalogue
    // once.
    for (std::string_view name : {locale, language}) {
        const LocaleCatalogues* l = find_locale(name);
        if (!l)
            continue;
        for (auto it = l->catalogues.rbegin(); it != l->catalogues.rend(); ++it)
            if (std::find(chain.begin(), chain.end(), it->get()) == chain.end())
                chain.push_back(it->get());
    }
}

void TranslationServer::rebuild_chain() {
    // Shared by all servers, so no two rebuilds get the same stamp, even in different servers.
    static std::atomic<uint64_t> stamps{0};
    stamp_ = ++stamps;
    chain_.clear();
    append_chain(locale_, chain_);
    append_chain(fallback_, chain_);
}

const std::string* TranslationServer::translate(std::string_view key, std::string_view context) const {
    for (const PoCatalogue* catalogue : chain_)
        if (const std::string* text = catalogue->translate(key, context))
            return text;
    return nullptr;
}

std::string TranslationServer::tr(std::string_view key, std::string_view context) const {
    const std::string* text = translate(key, context);
    return text ? *text : std::string(key);
}

std::string TranslationServer::tr_n(std::string_view key, std::string_view plural_key, int64_t n,
                                    std::string_view context) const {
    for (const PoCatalogue* catalogue : chain_)
        if (const std::string* text = catalogue->translate_plural(key, plural_key, n, context))
            return *text;
    // Only the untranslated keys use this one-or-many choice: n = 1 gives key, n = 0 gives
    // plural_key.
    return std::string(n == 1 ? key : plural_key);
}

bool TranslationServer::has_translation(std::string_view key, std::string_view locale,
                                        std::string_view context) const {
    std::string normalized = locale.empty() ? locale_ : PoCatalogue::normalize_locale(locale);
    std::vector<const PoCatalogue*> chain;
    append_chain(normalized, chain);
    for (const PoCatalogue* catalogue : chain)
        if (catalogue->translate(key, context))
            return true;
    return false;
}

} // namespace eng
