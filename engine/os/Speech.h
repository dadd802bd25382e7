#pragma once

#include <string>

namespace eng {

// What reads text aloud: the desktop's speech service (SpeechDispatcher), or a stand-in in tests.
class Speech {
public:
    virtual ~Speech() = default;
    // Said after what is being said now.
    virtual void say(const std::string& text) = 0;
    // Stops what is being said and drops what waits.
    virtual void cancel() = 0;
    // The language of what follows, as a locale ("en_US", "zh_CN").
    virtual void set_language(const std::string& locale) = 0;
};

} // namespace eng
