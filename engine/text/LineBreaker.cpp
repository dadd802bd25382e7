#include "engine/text/LineBreaker.h"

#include "engine/core/Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/rbbi.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

namespace eng {

namespace {

// Making an iterator reads its rules; one per language and thread is kept. Languages are few, but
// the name comes from outside: past a handful the cache starts over.
constexpr size_t MAX_CACHED_LANGUAGES = 8;

icu::BreakIterator* iterator_for(const std::string& language) {
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>> cache;
    if (auto it = cache.find(language); it != cache.end())
        return it->second.get();
    if (cache.size() >= MAX_CACHED_LANGUAGES)
        cache.clear();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createLineInstance(icu::Locale(language.c_str()), status));
    if (U_FAILURE(status) || !made) {
        status = U_ZERO_ERROR;
        made.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            return nullptr;
    }
    return cache.emplace(language, std::move(made)).first->second.get();
}

} // namespace

std::vector<char> LineBreaker::breaks(std::string_view text, std::string_view language) {
    // A bad byte becomes one U+FFFD, so the characters still match the caller's count.
    icu::UnicodeString utf16;
    std::vector<int32_t> ends; // where each character ends, in UTF-16 units
    for (size_t i = 0; i < text.size();) {
        utf16.append(static_cast<UChar32>(Utf8::decode(text, i)));
        ends.push_back(utf16.length());
    }
    std::vector<char> out(ends.size(), NONE);
    if (out.empty())
        return out;
    // Only the language decides the rules ("zh_TW" breaks as "zh"); the rest of a name is not asked.
    const std::string lang(language.substr(0, language.find_first_of("_-.@")));
    icu::BreakIterator* it = iterator_for(lang);
    if (!it)
        return out;
    it->setText(utf16);
    size_t k = 0;
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
        while (k < ends.size() && ends[k] < b)
            ++k;
        if (k == ends.size())
            break;
        if (ends[k] == b) {
            const int32_t rule = it->getRuleStatus();
            out[k] = rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT ? MUST : ALLOW;
        }
    }
    // The end of the text is not a break the layout should act on.
    if (out.back() == MUST && text.back() != '\n')
        out.back() = ALLOW;
    return out;
}

} // namespace eng
