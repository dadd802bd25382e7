#include "engine/text/LineBreaker.h"

#include "engine/core/Utf8.h"

#include <linebreak.h>

#include <mutex>

namespace eng {

std::vector<char> LineBreaker::breaks(std::string_view text, std::string_view language) {
    // The library asserts on bad UTF-8 and on U+FFFF (its end-of-text mark): each becomes one U+FFFD,
    // so the characters still match.
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Utf8::decode(text, i);
        Utf8::append(clean, c == 0xFFFF ? 0xFFFD : c);
    }
    const std::string_view utf8 = clean;
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    std::vector<char> bytes(utf8.size());
    const std::string lang(language.substr(0, language.find('_')));
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(),
                        lang.empty() ? nullptr : lang.c_str(), bytes.data());
    std::vector<char> out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        Utf8::decode(utf8, i);
        const char b = bytes[i - 1];
        out.push_back(b == LINEBREAK_MUSTBREAK ? MUST : b == LINEBREAK_ALLOWBREAK ? ALLOW : NONE);
    }
    // The end of the text is not a break the layout should act on.
    if (!out.empty() && out.back() == MUST && (utf8.empty() || utf8.back() != '\n'))
        out.back() = ALLOW;
    return out;
}

} // namespace eng
