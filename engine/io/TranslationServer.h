#pragma once

#include "engine/core/Error.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"
#include "engine/io/PoCatalogue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's translations: every loaded catalogue, the current locale and the fallback locale.
// A look-up goes from the current locale to its language alone ("zh" for "zh_CN"), then to the
// fallback locale (and its language), and ends at the key itself. Within one locale the catalogue
// added last wins. Used from the main thread.
class TranslationServer {
public:
    TranslationServer();
    TranslationServer(const TranslationServer&) = delete;
    TranslationServer& operator=(const TranslationServer&) = delete;

    // The instance the game shares; tests make their own.
    static TranslationServer& get_default();

    // Adds a loaded catalogue that has a locale; false (with a console line) otherwise.
    bool add_catalogue(std::shared_ptr<PoCatalogue> catalogue);
    bool remove_catalogue(const std::shared_ptr<PoCatalogue>& catalogue);
    // Reads every "*.po" file of a folder, in name order. A file without a "Language:" header takes
    // its locale from its name (zh_CN.po). A bad file is reported and skipped; the others still load,
    // and the first error is returned.
    Error load_folder(const std::string& dir);
    void clear();

    // Emits locale_changed when the normalised locale differs from the current one, unless told not to.
    void set_locale(std::string_view locale, bool notify = true);
    const std::string& get_locale() const { return locale_; }
    void set_fallback_locale(std::string_view locale);
    const std::string& get_fallback_locale() const { return fallback_; }
    // Locales with at least one catalogue, in the order they were first added.
    StringArray get_loaded_locales() const;

    // The translation along the chain, or nullptr; never allocates.
    const std::string* translate(std::string_view key, std::string_view context = {}) const;
    // The translation, or the key itself.
    std::string tr(std::string_view key, std::string_view context = {}) const;
    // The plural translation for n, or the key (n == 1) or the plural key.
    std::string tr_n(std::string_view key, std::string_view plural_key, int64_t n,
                     std::string_view context = {}) const;
    // Whether the catalogues of a locale (or of its language alone) hold the key; the current locale
    // when none is given. The fallback locale is not consulted.
    bool has_translation(std::string_view key, std::string_view locale = {},
                         std::string_view context = {}) const;

    // Changes whenever a look-up may answer differently (a catalogue added or removed, another locale),
    // and differs between servers, so that callers may keep what they translated while it stays.
    // Catalogues are not changed once added.
    uint64_t get_stamp() const { return stamp_; }

    Signal<std::string> locale_changed;

    static constexpr const char* DEFAULT_FALLBACK_LOCALE = "en_US";

private:
    struct LocaleCatalogues {
        std::string locale;
        std::vector<std::shared_ptr<PoCatalogue>> catalogues;
    };
    const LocaleCatalogues* find_locale(std::string_view locale) const;
    // Appends the catalogues of a locale and of its language alone, newest first.
    void append_chain(std::string_view locale, std::vector<const PoCatalogue*>& chain) const;
    void rebuild_chain();

    std::vector<LocaleCatalogues> locales_;
    std::vector<const PoCatalogue*> chain_;
    std::string locale_;
    std::string fallback_ = DEFAULT_FALLBACK_LOCALE;
    uint64_t stamp_ = 0;
};

} // namespace eng
