#pragma once

#include "SimLogic/Events/EventCollection.h"
#include "engine/core/Signal.h"

// The location episodes: each visible location offers its last triggerable episode.
class Episodes : public EventCollection {
    ENG_CLASS(Episodes, EventCollection)
public:
    // Re-announces the end of a gathered episode, after the events manager has answered it.
    eng::Signal<Event*> episode_ended;

    Episodes() : EventCollection("Episodes", "LocationEpisode", BY_LOCATION, false) {}
    void fill_slots() override;

protected:
    void on_gathered(Event& event) override;
};
