/*
 * Stores colours, constants, style boxes and sounds in maps keyed by control type and item name,
 * and answers lookups by walking from a type through its bases to "Control". The constructor fills
 * in the defaults, which then also tell load what it may accept: a file can change a known item or
 * add a type that varies a known one. Getters return a fallback for a missing item instead of
 * failing. The setters each raise version_, whether or not the value differs.
 */
#include "engine/ui/Theme.h"

#include "engine/core/Console.h"
#include "engine/io/YamlFile.h"

#include <fmt/format.h>

namespace eng {

namespace {

// "Button" and "font_color" become "Button.font_color". In the ordered maps this keeps the items
// of one type together, which has_type uses.
std::string key_of(std::string_view type, std::string_view name) {
    return fmt::format("{}.{}", type, name);
}

Color html(std::string_view text) {
    Color c;
    Color::from_html(text, c);
    return c;
}

StyleBox box(std::string_view bg, std::string_view border, double border_width, double radius, double mx,
             double my) {
    StyleBox s;
    s.bg = html(bg);
    s.border = html(border);
    s.border_width = border_width;
    s.corner_radius = radius;
    s.content_margin[0] = s.content_margin[2] = mx;
    s.content_margin[1] = s.content_margin[3] = my;
    return s;
}

} // namespace

Theme::Theme() {
    set_defaults();
}

// One shared theme, built on the first call; the reference is mutable, so a change is seen by all
// who use it.
Theme& Theme::get_default() {
    static Theme theme;
    return theme;
}

// Deep blue panels at about 85% opacity with a thin amber edge, warm white text, 12 px corners, an
// 8 px grid.
void Theme::set_defaults() {
    // These entries are more than looks: load tells an item's kind by the map that holds its name,
    // so a file can only set a colour, constant or style box that already has an entry.
    const Color text = html("#f7f1e6"), amber = html("#ffcf73"), dim = html("#f7f1e680");
    const StyleBox panel = box("#14254ad9", "#f4a340b3", 2, 12, 24, 24);
    const StyleBox normal = box("#1d2f4fd9", "#f4a34099", 2, 12, 32, 16);
    const StyleBox hover = box("#2e4a73e6", "#ffcf73", 2, 12, 32, 16);
    const StyleBox pressed = box("#0f1a2ef2", "#ff8a3d", 3, 12, 32, 16);
    const StyleBox disabled = box("#1d2f4f80", "#f4a34040", 2, 12, 32, 16);
    const StyleBox focus = box("#00000000", "#ffcf73", 3, 14, 0, 0);
    const StyleBox empty;

    set_color("Control", "font_color", text);
    // Buttons tell the pointer's arrival and a press by the interface's sounds.
    set_sound("BaseButton", "hover_sound", "ui_hover");
    set_sound("BaseButton", "press_sound", "ui_press");
    // The story's textbox: the panels' blue, a little deeper.
    set_color("Textbox", "box_color", {0.078, 0.145, 0.29, 0.88});
    set_constant("Control", "font_size", 32);
    set_constant("Control", "line_spacing", 8);

    set_color("Label", "font_color", text);
    set_constant("Label", "font_size", 32);
    // A variation needs only what differs: Heading has its own colour and size, and its
    // line_spacing is found under Control.
    set_type_variation("Heading", "Label");
    set_color("Heading", "font_color", amber);
    set_constant("Heading", "font_size", 48);
    set_type_variation("Caption", "Label");
    set_color("Caption", "font_color", html("#cfd8e3"));
    set_constant("Caption", "font_size", 24);
    set_color("RichTextLabel", "default_color", text);
    set_color("RichTextLabel", "link_color", amber);
    set_constant("RichTextLabel", "font_size", 32);

    for (const char* type : {"Button", "CheckButton", "OptionButton"}) {
        set_color(type, "font_color", text);
        set_color(type, "font_hover_color", amber);
        set_color(type, "font_pressed_color", html("#ffffff"));
        set_color(type, "font_disabled_color", dim);
        set_constant(type, "font_size", 32);
        set_stylebox(type, "normal", normal);
        set_stylebox(type, "hover", hover);
        set_stylebox(type, "pressed", pressed);
        set_stylebox(type, "disabled", disabled);
        set_stylebox(type, "focus", focus);
    }
    set_constant("CheckButton", "check_size", 32);
    set_color("CheckButton", "check_color", html("#f4a340"));
    set_stylebox("CheckButton", "check_box", box("#0f1a2e", "#f4a340", 2, 6, 0, 0));
    // A check button is its box and its text: only hovering lights a faint panel behind them.
    for (const char* name : {"normal", "hover", "pressed", "disabled"}) {
        // Starts from the boxes the loop above stored, so it must run after it; the colours and
        // margins stay, and only the fill's alpha and the border width change.
        StyleBox s = get_stylebox("CheckButton", name);
        s.bg.a = std::string_view(name) == "hover" ? 0.35 : 0.0;
        s.border_width = 0;
        set_stylebox("CheckButton", name, s);
    }
    set_color("OptionButton", "arrow_color", amber);
    set_color("LinkButton", "font_color", amber);
    set_color("LinkButton", "font_hover_color", html("#ffe3a3"));
    set_color("LinkButton", "font_pressed_color", html("#ff8a3d"));
    set_color("LinkButton", "font_disabled_color", dim);
    set_constant("LinkButton", "font_size", 32);
    // No box but the focus one is set for LinkButton, so asking for its "normal" gives an empty
    // style box that draws nothing.
    set_stylebox("LinkButton", "focus", focus);

    set_color("LineEdit", "font_color", text);
    set_color("LineEdit", "placeholder_color", dim);
    set_color("LineEdit", "selection_color", html("#f4a34066"));
    set_color("LineEdit", "caret_color", amber);
    set_color("LineEdit", "composition_color", amber);
    set_constant("LineEdit", "font_size", 32);
    set_stylebox("LineEdit", "normal", box("#0f1a2ee6", "#f4a34080", 2, 12, 16, 12));
    set_stylebox("LineEdit", "focus", focus);

    // The margins of 8 above and below are read by Slider as a track 16 thick.
    set_stylebox("Slider", "slider", box("#0f1a2ee6", "#f4a34066", 2, 8, 0, 8));
    set_stylebox("Slider", "grabber_area", box("#f4a340cc", "#00000000", 0, 8, 0, 8));
    set_color("Slider", "grabber_color", amber);
    set_color("Slider", "grabber_hover_color", html("#ffffff"));
    set_constant("Slider", "grabber_size", 32);
    set_stylebox("Slider", "focus", focus);

    set_stylebox("ProgressBar", "background", box("#0f1a2ee6", "#f4a34066", 2, 12, 0, 0));
    set_stylebox("ProgressBar", "fill", box("#f4a340e6", "#00000000", 0, 12, 0, 0));
    set_color("ProgressBar", "font_color", text);
    set_constant("ProgressBar", "font_size", 24);

    set_stylebox("Panel", "panel", panel);
    set_stylebox("PanelContainer", "panel", panel);
    set_stylebox("PopupPanel", "panel", panel);
    set_stylebox("PopupMenu", "panel", box("#14254af2", "#f4a340b3", 2, 12, 8, 8));
    set_stylebox("PopupMenu", "hover", box("#2e4a73", "#00000000", 0, 8, 24, 8));
    set_color("PopupMenu", "font_color", text);
    set_color("PopupMenu", "font_hover_color", amber);
    set_constant("PopupMenu", "font_size", 32);
    set_stylebox("ConfirmationDialog", "panel", panel);
    set_type_variation("DialogTitle", "Label");
    set_color("DialogTitle", "font_color", amber);
    set_constant("DialogTitle", "font_size", 40);
    set_color("ConfirmationDialog", "dim_color", html("#0f1a2e99"));

    set_stylebox("ScrollContainer", "scroll", box("#0f1a2e99", "#00000000", 0, 8, 0, 0));
    set_stylebox("ScrollContainer", "grabber", box("#f4a340b3", "#00000000", 0, 8, 0, 0));
    set_constant("ScrollContainer", "scroll_size", 16);

    set_constant("BoxContainer", "separation", 16);
    set_constant("GridContainer", "h_separation", 16);
    set_constant("GridContainer", "v_separation", 16);
    set_constant("FlowContainer", "h_separation", 16);
    set_constant("FlowContainer", "v_separation", 16);
    for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        set_constant("MarginContainer", side, 16);
    set_stylebox("Control", "empty", empty);
}

// Looks the name up under the type, then under each base in turn, and last under "Control". For
// line_spacing of Heading it tries Heading, then Label, then finds 8 under Control. Null means
// found nowhere, which load uses to tell unknown names from stored zeros.
template <class T>
const T* Theme::find(const std::map<std::string, T, std::less<>>& items, std::string_view type,
                     std::string_view name) const {
    std::string t(type);
    // The limit ends the walk if bases form a loop, such as A on B and B on A, since
    // set_type_variation accepts any pair.
    for (int depth = 0; depth < 8; ++depth) {
        if (auto it = items.find(key_of(t, name)); it != items.end())
            return &it->second;
        auto base = bases_.find(t);
        if (base == bases_.end())
            break;
        t = base->second;
    }
    if (auto it = items.find(key_of("Control", name)); it != items.end())
        return &it->second;
    return nullptr;
}

Color Theme::get_color(std::string_view type, std::string_view name) const {
    const Color* c = find(colors_, type, name);
    return c ? *c : Color{1, 1, 1, 1};
}

double Theme::get_constant(std::string_view type, std::string_view name) const {
    const double* v = find(constants_, type, name);
    // A missing constant and a stored 0 look the same to the caller.
    return v ? *v : 0.0;
}

const StyleBox& Theme::get_stylebox(std::string_view type, std::string_view name) const {
    // Static, so that the reference returned for a missing item stays valid after the call.
    static const StyleBox none;
    const StyleBox* s = find(styles_, type, name);
    return s ? *s : none;
}

const std::string& Theme::get_sound(std::string_view type, std::string_view name) const {
    static const std::string none;
    // Every button type plays the buttons' sounds unless it names its own.
    const std::string* s = find(sounds_, type, name);
    // The defaults set no base of BaseButton for the button types, so the walk in find would not
    // get there by itself.
    if (!s)
        s = find(sounds_, "BaseButton", name);
    return s ? *s : none;
}

bool Theme::has_type(std::string_view type) const {
    // A variation counts as known even before it has items of its own.
    if (bases_.count(type))
        return true;
    const std::string prefix = std::string(type) + ".";
    auto starts = [&](const auto& items) {
        // Jumps to the first key not below the prefix: if the type has an item, it is that one.
        // The dot keeps "Label" from matching a type such as "LabelLarge".
        auto it = items.lower_bound(prefix);
        return it != items.end() && it->first.compare(0, prefix.size(), prefix) == 0;
    };
    return starts(colors_) || starts(constants_) || starts(styles_) || starts(sounds_);
}

void Theme::set_color(std::string_view type, std::string_view name, Color c) {
    colors_[key_of(type, name)] = c;
    ++version_;
}

void Theme::set_constant(std::string_view type, std::string_view name, double v) {
    constants_[key_of(type, name)] = v;
    ++version_;
}

void Theme::set_stylebox(std::string_view type, std::string_view name, const StyleBox& s) {
    // Writing an existing key changes the stored box in place, so a reference from get_stylebox
    // shows the new values.
    styles_[key_of(type, name)] = s;
    ++version_;
}

void Theme::set_sound(std::string_view type, std::string_view name, std::string sound) {
    sounds_[key_of(type, name)] = std::move(sound);
    ++version_;
}

// Replaces an earlier base of the same type; items set for the type itself still win over the
// base's.
void Theme::set_type_variation(std::string_view type, std::string_view base) {
    bases_[std::string(type)] = std::string(base);
    ++version_;
}

// Applies each good item as it is read and reports bad ones with their line, so false does not
// mean that the theme is unchanged. Items the file does not mention stay, which lets files be
// loaded on top of one another.
bool Theme::load(const std::string& path) {
    YAML::Node root;
    if (!YamlFile::load(path, root))
        return false;
    if (!root.IsMap()) {
        Console::printf_error("{}:1: a theme is a map of control types", path);
        return false;
    }
    bool ok = true;
    // Records the failure without leaving load, so the loops go on to later entries.
    auto fail = [&](const YAML::Node& at, const std::string& message) {
        Console::printf_error("{}:{}: {}", path, YamlFile::line(at), message);
        ok = false;
    };
    // Sizes, margins and radii in pixels: beyond this no screen shows them, and a font size must fit
    // an int.
    constexpr double MAX_CONSTANT = 100000.0;
    auto number = [&](const YAML::Node& n, double& out) {
        return YamlFile::number(n, -MAX_CONSTANT, MAX_CONSTANT, out);
    };
    for (const auto& type_entry : root) {
        const std::string type = YamlFile::text(type_entry.first);
        const YAML::Node& items = type_entry.second;
        if (!items.IsMap()) {
            fail(type_entry.first, fmt::format("'{}' must be a map of theme items", type));
            continue;
        }
        // The base is handled before the items, so that names known only through it are found
        // below. A type with a base may be new, but the base must be known when its entry is
        // reached.
        if (const YAML::Node base = items["base"]) {
            if (!has_type(YamlFile::text(base))) {
                fail(base, fmt::format("'{}' varies an unknown type", type));
                continue;
            }
            set_type_variation(type, YamlFile::text(base));
        } else if (!has_type(type)) {
            fail(type_entry.first, fmt::format("unknown control type '{}'", type));
            continue;
        }
        for (const auto& item : items) {
            const std::string name = YamlFile::text(item.first);
            const YAML::Node& v = item.second;
            if (name == "base")
                continue;
            // The map that already holds the name decides how the value is read. The lookup
            // includes bases and Control, but the result is stored under the type itself:
            // line_spacing given for Button becomes "Button.line_spacing" and Control keeps its 8.
            if (find(colors_, type, name)) {
                Color c;
                if (!v.IsScalar() || !Color::from_html(YamlFile::text(v), c))
                    fail(v, fmt::format("'{}' of {} is a colour, \"#rrggbb\" or \"#rrggbbaa\"", name, type));
                else
                    set_color(type, name, c);
            } else if (find(constants_, type, name)) {
                double d = 0;
                if (!number(v, d))
                    fail(v, fmt::format("'{}' of {} is a number from {} to {}", name, type, -MAX_CONSTANT,
                                        MAX_CONSTANT));
                else
                    set_constant(type, name, d);
            } else if (name.ends_with("_sound")) {
                // Sounds go by the ending of the name, not by a lookup, so a type can be given one
                // that has no default.
                if (!v.IsScalar())
                    fail(v, fmt::format("'{}' of {} is the name of a sound, \"\" for none", name, type));
                else
                    set_sound(type, name, YamlFile::text(v));
            } else if (const StyleBox* current = find(styles_, type, name)) {
                if (!v.IsMap()) {
                    fail(v, fmt::format("'{}' of {} is a style box (bg, border, border_width, corner_radius, "
                                        "content_margin)",
                                        name, type));
                    continue;
                }
                // Works on a copy of the current box, own or inherited: fields not given keep
                // their values, and the copy is stored only if all were good.
                StyleBox s = *current;
                bool good = true;
                for (const auto& field : v) {
                    const std::string f = YamlFile::text(field.first);
                    const YAML::Node& fv = field.second;
                    double d = 0;
                    // The condition itself parses the colour into s, so its branch has nothing to
                    // do; a bad value falls through to the error at the end.
                    if ((f == "bg" || f == "border") && fv.IsScalar() &&
                        Color::from_html(YamlFile::text(fv), f == "bg" ? s.bg : s.border)) {
                    } else if (f == "border_width" && number(fv, d)) {
                        s.border_width = d;
                    } else if (f == "corner_radius" && number(fv, d)) {
                        s.corner_radius = d;
                    } else if (f == "content_margin" && number(fv, d)) {
                        // A single number sets all four sides; the next branch takes a list of
                        // four in the order left, top, right, bottom.
                        for (double& m : s.content_margin)
                            m = d;
                    } else if (f == "content_margin" && fv.IsSequence() && fv.size() == 4 &&
                               number(fv[0], s.content_margin[0]) && number(fv[1], s.content_margin[1]) &&
                               number(fv[2], s.content_margin[2]) && number(fv[3], s.content_margin[3])) {
                    } else {
                        fail(field.first,
                             fmt::format("bad style box field '{}' in '{}' of {}", f, name, type));
                        good = false;
                    }
                }
                if (good)
                    set_stylebox(type, name, s);
            } else {
                fail(item.first, fmt::format("unknown theme item '{}' of {}", name, type));
            }
        }
    }
    return ok;
}

} // namespace eng
