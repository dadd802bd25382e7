#include "StoryMachine/SpeakersData.h"

void SpeakersData::add_speaker(Speaker speaker) {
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
