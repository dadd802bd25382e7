#pragma once

#include <cstddef>
#include <string_view>

struct pcre2_real_code_8;

// A PCRE2 pattern compiled once (UTF, Unicode properties, JIT) for the story parser. Subjects must be
// valid UTF-8: the parser checks every line before it matches.
class FFPattern {
public:
    static constexpr int MAX_GROUPS = 8;

    explicit FFPattern(const char* pattern);
    ~FFPattern();
    FFPattern(const FFPattern&) = delete;
    FFPattern& operator=(const FFPattern&) = delete;

    // Finds the first match at or after offset. groups[0] is the whole match; an unset group is a
    // null view (data() == nullptr). Safe to call from several threads.
    bool match(std::string_view subject, size_t offset, std::string_view (&groups)[MAX_GROUPS]) const;

private:
    pcre2_real_code_8* code_ = nullptr;
    bool jit_ = false;
};
