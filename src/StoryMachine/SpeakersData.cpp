#include "StoryMachine/SpeakersData.h"

#include <atomic>

uint64_t SpeakersData::next_stamp() {
    static std::atomic<uint64_t> stamps{0};
    return ++stamps;
}

void SpeakersData::add_speaker(Speaker speaker) {
    stamp_ = next_stamp();
    for (Speaker& s : speakers_)
        if (s.actor == speaker.actor) {
            s = std::move(speaker);
            return;
        }
    speakers_.push_back(std::move(speaker));
}

const Speaker* SpeakersData::get_speaker(std::string_view actor) const {
    for (const Speaker& s : speakers_)
        if (s.actor == actor)
            return &s;
    return nullptr;
}
