#pragma once

#include "engine/core/Variant.h"
#include "engine/ui/StyleBox.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// The look of every control: colours, numbers (font sizes, separations), style boxes and the interface's
// sounds (names of the game's sounds, "" for none) by control type
// and item name ("Button", "font_color"). The defaults give the game's look; a theme file changes any
// item without a rebuild. Look-up falls back from a type to the type it varies ("TitleLabel" from
// "Label") and then to "Control".
class Theme {
public:
    Theme();

    // The theme of controls that have none of their own.
    static Theme& get_default();

    // Reads a theme file (YAML: a map of types, each a map of items: "#rrggbbaa" colours, numbers, and
    // style boxes as maps of bg, border, border_width, corner_radius, content_margin, sounds as names). A
    // faulty entry
    // is a console line "file:line: message" and keeps its value; false when there was one.
    bool load(const std::string& path);

    Color get_color(std::string_view type, std::string_view name) const;
    double get_constant(std::string_view type, std::string_view name) const;
    const StyleBox& get_stylebox(std::string_view type, std::string_view name) const;
    // An interface sound ("hover_sound", "press_sound"): a sound's name, "" for none; a type that names
    // none of its own (nor its base) plays BaseButton's.
    const std::string& get_sound(std::string_view type, std::string_view name) const;
    int get_font_size(std::string_view type) const {
        return static_cast<int>(get_constant(type, "font_size"));
    }
    bool has_type(std::string_view type) const;

    void set_color(std::string_view type, std::string_view name, Color c);
    void set_constant(std::string_view type, std::string_view name, double v);
    void set_stylebox(std::string_view type, std::string_view name, const StyleBox& s);
    void set_sound(std::string_view type, std::string_view name, std::string sound);
    // A type that looks like its base except where it says otherwise.
    void set_type_variation(std::string_view type, std::string_view base);

    // Bumped on every change, so controls know to measure and draw again.
    uint64_t get_version() const { return version_; }

private:
    template <class T>
    const T* find(const std::map<std::string, T, std::less<>>& items, std::string_view type,
                  std::string_view name) const;
    void set_defaults();

    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, double, std::less<>> constants_;
    std::map<std::string, StyleBox, std::less<>> styles_;
    std::map<std::string, std::string, std::less<>> sounds_;
    std::map<std::string, std::string, std::less<>> bases_;
    uint64_t version_ = 0;
};

} // namespace eng
