#pragma once

#include "engine/core/LruCache.h"
#include <cstdint>
#include <string>
#include <string_view>

#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The faces that draw text, found through fontconfig by family name, each tried in turn for every
// character so that a run of text is drawn by the first face that has its glyphs. Faces tied to
// locales (Simplified or Traditional Chinese) move ahead of their kin when that locale is current.
class FontSet {
public:
    enum Style : int { REGULAR = 0, BOLD = 1, ITALIC = 2, BOLD_ITALIC = 3 };

    struct FaceEntry {
        std::string name;
        // A fontconfig family ("Noto Sans CJK SC"), or a file with its face index in a collection.
        std::string family;
        std::string file;
        int index = 0;
        // The ISO 15924 script the shaper is told ("Latn", "Hani").
        std::string script;
        std::vector<std::string> locales;
    };

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // DejaVu Sans, then Noto Sans CJK SC and TC, then Symbola (emoji and symbols).
    static std::vector<FaceEntry> default_faces();
    // Reads the faces from a fonts file; on any error the file's faces are not used (the ones before
    // stay) and the errors are console lines "file:line: message".
    bool load(const std::string& path);
    // Resolves the faces through fontconfig; a face that cannot be found is a console line and is
    // skipped. False when no face at all could be opened.
    bool set_faces(std::vector<FaceEntry> faces);
    void set_locale(std::string_view locale);
    const std::string& get_locale() const { return locale_; }

    int get_face_count() const { return static_cast<int>(faces_.size()); }
    const std::string& get_face_name(int face) const { return faces_[face].entry.name; }
    // The file the face was found in (for the log and tests).
    const std::string& get_face_file(int face) const { return faces_[face].files[REGULAR]; }
    // The face that draws c: the current face for spaces and common punctuation it has, else the first
    // face in the order of the locale (empty: the current one) that has the glyph, else the first face
    // (-1 when there is none).
    int face_for(char32_t c, int current, std::string_view locale = {}) const;
    bool has_glyph(int face, char32_t c) const;

    // The opened font at a size in pixels and a style; nullptr when the face cannot be opened.
    TTF_Font* get_font(int face, int size, int style);

private:
    static constexpr size_t MAX_OPEN_FONTS = 64;

    struct Face {
        FaceEntry entry;
        // Per style: the file and face index; a style without its own file is synthesised.
        std::string files[4];
        int indices[4] = {0, 0, 0, 0};
        bool synthetic[4] = {false, false, false, false};
        TTF_Font* probe = nullptr;
    };

    struct Order {
        std::vector<int> faces;
        std::unordered_map<char32_t, int> face_of_char;
    };

    bool resolve(Face& face);
    Order& order_for(std::string_view locale) const;
    void close_fonts();

    std::vector<Face> faces_;
    std::string locale_ = "en";
    // Fonts opened at a size and style; rich text can ask for any size, so only the recent ones stay.
    LruCache<uint64_t, TTF_Font*> fonts_;
    mutable std::unordered_map<std::string, Order> orders_;
};

} // namespace eng
