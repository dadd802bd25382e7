#pragma once

#include "StoryMachine/FFLine.h"

// A spoken line (with an actor) or a narration line (empty actor).
class FFDialog : public FFLine {
public:
    FFDialog() : FFLine(Kind::DIALOG) {}
    const char* get_class() const override { return "FFDialog"; }
    bool should_pause(bool) const override { return true; }
    bool should_play_queued_transition() const override { return true; }

    FFString actor;
    FFString message;
};
