// Sound files of any content, decoded for the open mixer: a sound within its length limit or a
// message naming why, never a crash or a huge allocation.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSample.h"
#include "engine/audio/AudioServer.h"

#include <SDL.h>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

eng::AudioMixer* open_mixer() {
    static eng::AudioServer server;
    static eng::AudioMixer mixer{server};
    static const bool opened = mixer.open();
    return opened ? &mixer : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetError("start");
    return open_mixer() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::AudioMixer* mixer = open_mixer();
    std::string message;
    auto sample = eng::AudioSample::decode(std::string_view(reinterpret_cast<const char*>(data), size),
                                           "fuzz.ogg", message);
    if (!sample && message.empty())
        std::abort();
    if (sample && (sample->get_length() > eng::AudioSample::MAX_SECONDS + 1.0 ||
                   sample->get_frequency() != mixer->get_frequency()))
        std::abort();
    return 0;
}
