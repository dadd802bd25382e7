/*
 * Picks fonts for text: each listed face is resolved to a font file per style, a character goes to
 * the first face in its locale's order that has it, and opened fonts are kept by face, size and
 * style. Faces must be set through load() or set_faces() first; face_for() then gives the number
 * that get_font() takes. Face numbers are positions in faces_, and both the orders and the font
 * cache store them, so a new list first clears everything built on the old numbers.
 */
#include "engine/text/FontSet.h"

#include "engine/core/Console.h"

#include "engine/io/Files.h"
#include "engine/io/YamlFile.h"
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANTRENS_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define LANTRENS_ADDRESS_SANITIZER
#endif

#ifdef LANTRENS_ADDRESS_SANITIZER
// fontconfig keeps part of its parsed configuration unreachable for the whole run (its own leak, not
// ours); the leak checker is told to look past it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace eng {

namespace {

// family_matched says whether the font is of the family asked for and, for bold or italic, really
// has that style; otherwise it is a substitute, and family tells which.
struct Match {
    std::string file;
    int index = 0;
    bool family_matched = false;
    std::string family;
};

// The best installed match of a family and style; file empty when fontconfig knows no font at all.
Match match_font(const std::string& family, int style) {
    Match m;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & FontSet::BOLD) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & FontSet::ITALIC) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch(): they apply the configuration's rules and
    // fill in the properties left open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return m;
    // The strings read from found belong to the pattern, so they are copied before it is
    // destroyed.
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        m.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
    FcChar8* fam = nullptr;
    // A font may list several family names, for instance in different languages; a match with any
    // of them counts.
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
        if (i == 0)
            m.family = reinterpret_cast<const char*>(fam);
        if (strcasecmp(reinterpret_cast<const char*>(fam), family.c_str()) == 0)
            m.family_matched = true;
    }
    // fontconfig returns its nearest font even when the family lacks the style. A bold request
    // answered with weight 80 (regular), below 180 (demibold), is marked as no match, so resolve()
    // falls back to the regular file with an imitated style. An oblique font passes for italic, as
    // only an upright slant is refused.
    if (style != FontSet::REGULAR && m.family_matched) {
        int weight = 0, slant = 0;
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        if (((style & FontSet::BOLD) && weight < FC_WEIGHT_DEMIBOLD) ||
            ((style & FontSet::ITALIC) && slant == FC_SLANT_ROMAN))
            m.family_matched = false;
    }
    FcPatternDestroy(found);
    return m;
}

bool is_common(char32_t c) {
    // ASCII other than letters, and general punctuation: '5' and U+2014 pass, 'a' and U+00E9 do
    // not.
    return c < 0x80 ? !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) : (c >= 0x2000 && c <= 0x206F);
}

uint64_t font_key(int face, int size, int style) {
    // Face from bit 40 up, style from bit 32, size in the low 32 bits: face 1, style 1, size 24
    // gives 0x10100000018.
    return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(style) << 32) |
           static_cast<uint32_t>(size);
}

} // namespace

FontSet::FontSet()
    : fonts_(MAX_OPEN_FONTS, [](TTF_Font*& font) {
          // The check is needed because get_font() also stores null, for a font that would not
          // open.
          if (font)
              TTF_CloseFont(font);
      }) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Console::printf_error("[Text] the font library failed to start: {}", TTF_GetError());
}

FontSet::~FontSet() {
    close_fonts();
}

// The list order is the order of fallback. Faces without locales are never preferred for a locale;
// among the others, the one that fits the text's locale moves ahead.
std::vector<FontSet::FaceEntry> FontSet::default_faces() {
    return {{"latin", "DejaVu Sans", "", 0, "Latn", {}},
            {"sc", "Noto Sans CJK SC", "", 0, "Hani", {"zh_CN", "zh_SG", "zh"}},
            {"tc", "Noto Sans CJK TC", "", 0, "Hani", {"zh_TW", "zh_HK", "zh_MO"}},
            {"symbols", "Symbola", "", 0, "Zyyy", {}}};
}

bool FontSet::load(const std::string& path) {
    YAML::Node root;
    if (!YamlFile::load(path, root))
        return false;
    auto line = [](const YAML::Node& n) { return YamlFile::line(n); };
    // Faults are gathered rather than ending the loop, so one run reports them for all faces; a
    // list with any fault is dropped whole and the present faces stay.
    bool ok = true;
    std::vector<FaceEntry> entries;
    const bool listed = root.IsMap() && root["faces"];
    const YAML::Node faces = listed ? root["faces"] : root;
    if (!listed || !faces.IsSequence() || faces.size() == 0) {
        Console::printf_error("{}:{}: a list 'faces' of at least one face is expected", path,
                              std::max(1, line(faces)));
        return false;
    }
    for (const YAML::Node& f : faces) {
        if (!f.IsMap()) {
            Console::printf_error("{}:{}: a face is a map of name, family or file, index, script, locales",
                                  path, line(f));
            ok = false;
            continue;
        }
        FaceEntry entry;
        for (const auto& kv : f) {
            const std::string key = YamlFile::text(kv.first);
            const YAML::Node& v = kv.second;
            long long index = 0;
            if (key == "locales" && v.IsSequence()) {
                for (const YAML::Node& l : v) {
                    if (YamlFile::text(l).empty()) {
                        Console::printf_error("{}:{}: a locale is a name such as zh_CN", path, line(l));
                        ok = false;
                    } else {
                        entry.locales.push_back(YamlFile::text(l));
                    }
                }
            } else if (key == "index") {
                // A face index of a font collection: a few dozen at most.
                if (YamlFile::whole_number(v, 0, 65535, index)) {
                    entry.index = static_cast<int>(index);
                } else {
                    Console::printf_error("{}:{}: index must be a whole number from 0 to 65535", path,
                                          line(v));
                    ok = false;
                }
            } else if (v.IsScalar() &&
                       (key == "name" || key == "family" || key == "file" || key == "script")) {
                (key == "name"     ? entry.name
                 : key == "family" ? entry.family
                 : key == "file"   ? entry.file
                                   : entry.script) = YamlFile::text(v);
            } else {
                Console::printf_error("{}:{}: unknown face key '{}'", path, line(kv.first), key);
                ok = false;
            }
        }
        if (entry.family.empty() && entry.file.empty()) {
            Console::printf_error("{}:{}: a face needs a family or a file", path, line(f));
            ok = false;
        }
        entries.push_back(std::move(entry));
    }
    if (!ok || entries.empty())
        return false;
    return set_faces(std::move(entries));
}

bool FontSet::resolve(Face& face) {
    const FaceEntry& s = face.entry;
    // The font library opens any path as it is: a FIFO would wait for a writer.
    if (!s.file.empty() && !Files::is_regular_file(s.file)) {
        Console::printf_error("[Text] font file '{}' ({}) is not a regular file", s.file, s.name);
        return false;
    }
    if (!s.file.empty()) {
        for (int st = 0; st < 4; ++st) {
            face.files[st] = s.file;
            face.indices[st] = s.index;
            face.synthetic[st] = st != REGULAR;
        }
    } else {
        Match regular = match_font(s.family, REGULAR);
        if (regular.file.empty()) {
            Console::printf_error("[Text] font '{}' ({}) not found, and no font is installed in its place",
                                  s.family, s.name);
            return false;
        }
        if (!regular.family_matched)
            Console::printf_error("[Text] font '{}' ({}) is not installed; using '{}' ({}) instead", s.family,
                                  s.name, regular.family, regular.file);
        // A style keeps its own file only when the family really has it; otherwise the regular
        // file is used and synthetic makes get_font() imitate the style. This keeps another
        // family's bold out of the text.
        for (int st = 0; st < 4; ++st) {
            Match m = st == REGULAR ? regular : match_font(s.family, st);
            const bool own = st == REGULAR || (m.family_matched && !m.file.empty());
            face.files[st] = own ? m.file : regular.file;
            face.indices[st] = own ? m.index : regular.index;
            face.synthetic[st] = !own;
        }
    }
    // has_glyph() asks this font, which stays open until close_fonts().
    face.probe = TTF_OpenFontIndex(face.files[REGULAR].c_str(), 16, face.indices[REGULAR]);
    if (!face.probe) {
        Console::printf_error("[Text] font file '{}' ({}) cannot be opened: {}", face.files[REGULAR], s.name,
                              TTF_GetError());
        return false;
    }
    return true;
}

bool FontSet::set_faces(std::vector<FaceEntry> entries) {
    // Must come before faces_.clear(), since faces_ holds the pointers to the probes to be closed.
    close_fonts();
    faces_.clear();
    for (FaceEntry& entry : entries) {
        Face face;
        face.entry = std::move(entry);
        // A face that fails is left out and the later ones move up: if the second of four fails,
        // the third gets number 1.
        if (resolve(face))
            faces_.push_back(std::move(face));
    }
    orders_.clear();
    if (faces_.empty())
        Console::print_error("[Text] no font could be opened: text is measured but not drawn");
    return !faces_.empty();
}

void FontSet::set_locale(std::string_view locale) {
    locale_ = std::string(locale);
}

FontSet::Order& FontSet::order_for(std::string_view locale) const {
    const std::string key(locale.empty() ? std::string_view(locale_) : locale);
    auto [it, added] = orders_.try_emplace(key);
    Order& order = it->second;
    if (!added)
        return order;
    // "zh_TW" gives "zh"; a name without an underscore stays whole. A face listing the full name
    // scores 2, one listing only the language 1.
    const std::string language = key.substr(0, key.find('_'));
    auto score = [&](const Face& f) {
        for (const std::string& l : f.entry.locales)
            if (l == key)
                return 2;
        for (const std::string& l : f.entry.locales)
            if (l == language)
                return 1;
        return 0;
    };
    // The locale's own face takes the place of the first face tied to any locale.
    int best = -1, best_score = 0, first_local = -1;
    for (int i = 0; i < get_face_count(); ++i) {
        if (!faces_[i].entry.locales.empty() && first_local < 0)
            first_local = i;
        // Strictly greater, so on a tie the earlier face wins.
        if (int sc = score(faces_[i]); sc > best_score) {
            best = i;
            best_score = sc;
        }
    }
    // With the default faces all resolved and zh_TW, first_local is 1 and best is 2, giving 0, 2,
    // 1, 3. With no fitting face the order stays 0, 1, 2, 3.
    for (int i = 0; i < get_face_count(); ++i) {
        if (i == first_local && best >= 0)
            order.faces.push_back(best);
        if (i != best)
            order.faces.push_back(i);
    }
    return order;
}

bool FontSet::has_glyph(int face, char32_t c) const {
    return face >= 0 && face < get_face_count() && TTF_GlyphIsProvided32(faces_[face].probe, c) != 0;
}

int FontSet::face_for(char32_t c, int current, std::string_view locale) const {
    // Keeps a comma or digit in the face of its neighbours, so the text is not split there. The
    // answer depends on current, so it is settled before the stored answers, which depend on
    // locale and character alone.
    if (current >= 0 && is_common(c) && has_glyph(current, c))
        return current;
    Order& order = order_for(locale);
    if (auto it = order.face_of_char.find(c); it != order.face_of_char.end())
        return it->second;
    // When no face has the character, the first in the order takes it; -1 comes back only when
    // there are no faces. Either result is stored, so the search is not repeated.
    int face = order.faces.empty() ? -1 : order.faces.front();
    for (int f : order.faces) {
        if (has_glyph(f, c)) {
            face = f;
            break;
        }
    }
    order.face_of_char.emplace(c, face);
    return face;
}

TTF_Font* FontSet::get_font(int face, int size, int style) {
    if (face < 0 || face >= get_face_count() || size <= 0)
        return nullptr;
    // Drops other bits, so that style can index the per-style arrays.
    style &= BOLD_ITALIC;
    const uint64_t key = font_key(face, size, style);
    // A stored null counts as found: a font that failed to open is not tried and reported again
    // while its entry lasts.
    if (TTF_Font** open = fonts_.find(key))
        return *open;
    const Face& f = faces_[face];
    TTF_Font* font = TTF_OpenFontIndex(f.files[style].c_str(), size, f.indices[style]);
    if (!font) {
        Console::printf_error("[Text] font file '{}' cannot be opened at size {}: {}", f.files[style], size,
                              TTF_GetError());
    } else {
        // A face with a real file for the style needs no imitation, which would thicken or slant
        // it twice.
        if (f.synthetic[style])
            TTF_SetFontStyle(font, ((style & BOLD) ? TTF_STYLE_BOLD : 0) |
                                       ((style & ITALIC) ? TTF_STYLE_ITALIC : 0));
        if (!f.entry.script.empty())
            TTF_SetFontScriptName(font, f.entry.script.c_str());
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    }
    return fonts_.add(key, font);
}

void FontSet::close_fonts() {
    fonts_.clear();
    for (Face& f : faces_) {
        if (f.probe)
            TTF_CloseFont(f.probe);
        // Keeps a second call, such as the destructor's, from closing the probe twice.
        f.probe = nullptr;
    }
    orders_.clear();
}

} // namespace eng
