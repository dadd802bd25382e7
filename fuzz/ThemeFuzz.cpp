#include "engine/core/Console.h"
#include "engine/ui/Theme.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// Feeds arbitrary text to the theme reader as a theme file; a fault is a diagnostic, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Console::set_quiet(true), true);
    (void)quiet;
    static const std::string path = "/tmp/lantrens-theme-fuzz-" + std::to_string(getpid()) + ".yaml";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    eng::Theme theme;
    theme.load(path);
    theme.get_stylebox("Button", "normal");
    theme.get_color("Label", "font_color");
    // Sizes become ints when text is drawn: a number the theme took must fit one.
    theme.get_font_size("Button");
    theme.get_font_size("Label");
    return 0;
}
