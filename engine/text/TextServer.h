#pragma once

#include "engine/gfx/Image.h"
#include "engine/text/FontSet.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

#include "engine/core/LruCache.h"
#include <string>
#include <string_view>

#include <unordered_map>

namespace eng {

// Measures, lays out and draws text with the faces of a FontSet: the face chosen per run by its glyphs,
// shaped by HarfBuzz through SDL_ttf, lines broken by the Unicode rules. Measuring needs no renderer.
class TextServer {
public:
    struct Metrics {
        double ascent = 0;
        double height = 0;
    };

    // The one text server of the process; its faces are the defaults until load_fonts.
    static TextServer& get();

    // Reads a fonts file (see FontSet::load); false leaves the faces as they were.
    bool load_fonts(const std::string& path);
    FontSet& get_font_set() { return fonts_; }
    // The locale picks among faces tied to locales (zh_CN: Simplified, zh_TW and zh_HK: Traditional) and
    // the line-breaking language.
    void set_locale(std::string_view locale);
    const std::string& get_locale() const { return fonts_.get_locale(); }

    TextLayout layout(const RichText& text, const TextLayout::Params& params);
    TextLayout layout(std::string_view plain, const TextLayout::Params& params) {
        return layout(RichText::plain(plain), params);
    }
    // The width of a run drawn in one face; cached.
    double measure(int face, int size, int style, std::string_view text);
    Metrics metrics(int face, int size, int style);
    // The run's picture in white with its coverage as alpha; false when nothing can draw it.
    bool render_run(int face, int size, int style, std::string_view text, Image& out);
    // Forgets measured widths (after the faces change).
    void clear_cache();

private:
    static constexpr size_t MAX_WIDTHS = 20000;

    TextServer();

    FontSet fonts_;
    // Widths of runs measured lately: every distinct run of a long session would be too many.
    LruCache<std::string, double> widths_{MAX_WIDTHS};
};

} // namespace eng
