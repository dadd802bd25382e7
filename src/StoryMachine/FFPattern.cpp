/*
 * Wraps PCRE2 for the story parser: the constructor compiles a pattern, and match runs it and
 * hands out the groups as views into the subject. Matching does not change the compiled code and
 * each thread has its own match block, so threads can share a pattern.
 */
#include "StoryMachine/FFPattern.h"

#include <pcre2.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One match block per thread, sized for every pattern of the parser.
pcre2_match_data* thread_match_data() {
    struct Holder {
        pcre2_match_data* md = pcre2_match_data_create(FFPattern::MAX_GROUPS, nullptr);
        ~Holder() { pcre2_match_data_free(md); }
    };
    thread_local Holder holder;
    return holder.md;
}

} // namespace

FFPattern::FFPattern(const char* pattern) {
    int err = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF | PCRE2_UCP,
                          &err, &offset, nullptr);
    if (code_ == nullptr) {
        // The patterns are fixed in the code: failing here is a programming error.
        PCRE2_UCHAR msg[256];
        pcre2_get_error_message(err, msg, sizeof msg);
        std::fprintf(stderr, "[Story] pattern %s does not compile: %s\n", pattern,
                     reinterpret_cast<char*>(msg));
        std::abort();
    }
    // Where JIT is not available this stays false and match uses the interpreter.
    jit_ = pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
}

FFPattern::~FFPattern() {
    pcre2_code_free(code_);
}

bool FFPattern::match(std::string_view subject, size_t offset, std::string_view (&groups)[MAX_GROUPS]) const {
    pcre2_match_data* md = thread_match_data();
    auto* s = reinterpret_cast<PCRE2_SPTR>(subject.data());
    int rc = jit_ ? pcre2_jit_match(code_, s, subject.size(), offset, PCRE2_NO_UTF_CHECK, md, nullptr)
                  : pcre2_match(code_, s, subject.size(), offset, PCRE2_NO_UTF_CHECK, md, nullptr);
    // Negative means no match or an error; zero means more groups than the block holds.
    if (rc <= 0)
        return false;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    for (int i = 0; i < MAX_GROUPS; ++i) {
        // rc is one more than the highest group set, so later pairs are not read.
        if (i < rc && ov[2 * i] != PCRE2_UNSET)
            groups[i] = subject.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]);
        else
            groups[i] = std::string_view();
    }
    return true;
}
