#include "engine/os/SpeechDispatcher.h"

#include <cstdlib>
#include <libspeechd.h>

namespace eng {

namespace {
SPDConnection* connection(void* c) {
    return static_cast<SPDConnection*>(c);
}
} // namespace

std::unique_ptr<SpeechDispatcher> SpeechDispatcher::open(const std::string& client_name, std::string& error) {
    char* why = nullptr;
    // The service is the desktop's: it is started on demand when it is installed.
    SPDConnection* opened =
        spd_open2(client_name.c_str(), "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &why);
    if (!opened) {
        error = why ? why : "speech-dispatcher cannot be reached";
        std::free(why);
        return nullptr;
    }
    return std::unique_ptr<SpeechDispatcher>(new SpeechDispatcher(opened));
}

SpeechDispatcher::~SpeechDispatcher() {
    spd_close(connection(connection_));
}

void SpeechDispatcher::say(const std::string& text) {
    spd_say(connection(connection_), SPD_TEXT, text.c_str());
}

void SpeechDispatcher::cancel() {
    spd_cancel(connection(connection_));
}

void SpeechDispatcher::set_language(const std::string& locale) {
    // speech-dispatcher takes the language code ("en", "zh").
    spd_set_language(connection(connection_), locale.substr(0, locale.find('_')).c_str());
}

} // namespace eng
