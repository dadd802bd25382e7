#pragma once

#include "engine/os/Speech.h"

#include <memory>
#include <string>

namespace eng {

// Speech through speech-dispatcher (libspeechd): one connection for the game, opened when asked for.
class SpeechDispatcher : public Speech {
public:
    // nullptr with the reason when the service cannot be reached.
    static std::unique_ptr<SpeechDispatcher> open(const std::string& client_name, std::string& error);
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    void say(const std::string& text) override;
    void cancel() override;
    void set_language(const std::string& locale) override;

private:
    explicit SpeechDispatcher(void* connection) : connection_(connection) {}
    // libspeechd's SPDConnection, whose header stays in the source.
    void* connection_;
};

} // namespace eng
