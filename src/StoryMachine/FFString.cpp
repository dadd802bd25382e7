/*
 * Holds the copying side of the string, where assignment builds a fresh owned copy and then moves
 * it in.
 */
#include "StoryMachine/FFString.h"

#include <cstring>
#include <ostream>

FFString& FFString::operator=(std::string_view text) {
    // The text may be this string's own characters: copy before freeing.
    FFString fresh(text);
    return *this = std::move(fresh);
}

// Overwrites data_ without freeing it, so it is called only from a constructor.
void FFString::assign_owned(std::string_view text) {
    // Empty text keeps the static "" and stays unowned.
    if (text.empty())
        return;
    char* out = new char[text.size() + 1];
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    data_ = out;
    size_ = static_cast<uint32_t>(text.size());
    owned_ = true;
}

std::ostream& operator<<(std::ostream& out, const FFString& s) {
    return out << s.view();
}
