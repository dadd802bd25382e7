#pragma once

namespace eng {

// Where a call was written. Our own because clang 14 cannot compile libstdc++'s std::source_location;
// the builtins behind it work in both compilers.
struct SourceLocation {
    const char* file = "";
    unsigned line = 0;
    const char* function = "";

    static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) {
        return SourceLocation{file, line, function};
    }
    const char* file_name() const { return file; }
    const char* function_name() const { return function; }
};

} // namespace eng
