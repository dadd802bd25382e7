#pragma once

#include "StoryMachine/Story.h"

#include <cstddef>
#include <vector>

// The lines a player has read so far, from the story runner's dialog history: every line shown going
// forward, in order, except that a line shown by a backward step takes the reading back to it (the lines
// after it in its play are unread again), a line reached after the walk went back onto a menu goes on
// from the line it follows, and a line shown again at once (a language switch, a restored position)
// counts once.
class ReadingOrder {
public:
    // Indexes into the history, oldest first, at most the newest `limit` of them.
    static std::vector<size_t> of(const std::vector<Story::DialogRecord>& history, size_t limit);
};
