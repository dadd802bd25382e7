#pragma once

#include "engine/core/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Stateless helpers used all over the game: argument descriptors of the condition language, naming
// styles, a shallow dictionary merge and popup placement.
class G {
public:
    // The value types an argument may be declared with. The numbers are stored in the descriptors.
    enum ArgType : int {
        TYPE_BOOL = 0,
        TYPE_INT = 1,
        TYPE_REAL = 2,
        TYPE_STRING = 3,
        TYPE_INT_ARRAY = 4,
        TYPE_STRING_ARRAY = 5,
        TYPE_ARRAY = 6,
    };

    // Display hints for editing tools.
    static constexpr int HINT_NONE = 0;
    static constexpr int HINT_TYPE_STRING = 23;
    static constexpr int HINT_SIM_NODE = 38;

    enum Corner : int {
        CORNER_TOP_LEFT = 0,
        CORNER_TOP_RIGHT = 1,
        CORNER_BOTTOM_RIGHT = 2,
        CORNER_BOTTOM_LEFT = 3,
    };

    struct Rect2 {
        eng::Vector2 position;
        eng::Vector2 size;
        eng::Vector2 end() const { return {position.x + size.x, position.y + size.y}; }
    };

    // Argument descriptors: dictionaries with "name", "type", "default", "hint", "hint_string" and,
    // for some, "node_type" or "enum_dict".
    static eng::Dictionary Arg(const std::string& name, ArgType type,
                               std::optional<eng::Variant> default_value = std::nullopt, int hint = HINT_NONE,
                               const std::string& hint_string = "");
    static eng::Dictionary ArgSimNode(const std::string& name, const std::string& node_type);
    static eng::Dictionary ArgSimNodes(const std::string& name, const std::string& node_type);
    static eng::Dictionary ArgIntEnum(const std::string& name, const eng::Dictionary& enumeration);
    static eng::Dictionary ArgIntEnums(const std::string& name, const eng::Dictionary& enumeration);

    // The word for a declared type, and for the type of a value, as messages show them.
    static const char* type_name(ArgType type);
    static std::string value_type_name(const eng::Variant& value);
    // Whether a value has exactly the declared type.
    static bool value_has_type(const eng::Variant& value, ArgType type);

    // Integer arithmetic that stops at the ends of the 64-bit range: content and saves may hold any
    // number, and an overflow must not wrap a value around.
    static int64_t add_sat(int64_t a, int64_t b);
    static int64_t sub_sat(int64_t a, int64_t b);
    static int64_t mul_sat(int64_t a, int64_t b);

    static std::string snake2camel(std::string_view s);
    static std::string camel2snake(std::string_view s);
    static std::string snake2pascal(std::string_view s);
    static std::string macrol2pascal(std::string_view s);

    // Writes every key of the patch into the target, replacing what is there.
    static void merge(eng::Dictionary& target, const eng::Dictionary& patch);

    // Where a popup of the given size goes so that its corner `popup_corner` lies on the corner
    // `rect_corner` of the rectangle; the caller shows the popup there with its own size.
    static eng::Vector2 popup_near_rect(eng::Vector2 popup_size, const Rect2& rect, Corner rect_corner,
                                        Corner popup_corner);
};
