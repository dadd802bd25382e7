/*
 * Holds one constant table of story commands, each with its parameter text, argument bounds, media
 * kind and effect, and answers lookups by name or hands out the whole table.
 */
#include "StoryMachine/StoryCommandTable.h"

#include <array>

namespace {

using Media = StoryCommandTable::Media;

// Keep the size in step with the rows: too many rows do not compile, but too few leave entries
// with an empty name, which an empty lookup would match. The two numbers are the least and most
// arguments, so stop_sound takes 0 or 1 and play exactly 2.
constexpr std::array<StoryCommandTable::Command, 16> COMMANDS{{
    {"play_music", "SONG", 1, 1, Media::SONG, "the song plays from this line on"},
    {"stop_music", "", 0, 0, Media::NONE, "the current song stops"},
    {"play_sound", "SOUND", 1, 1, Media::SOUND, "the one-shot sound or loop starts"},
    {"stop_sound", "[SOUND]", 0, 1, Media::SOUND, "that sound stops, or every sound and loop"},
    {"load_video", "PICTURE", 1, 1, Media::PICTURE, "the picture starts loading ahead"},
    {"free_video", "PICTURE", 1, 1, Media::PICTURE, "the picture loaded ahead is released"},
    {"free_all", "", 0, 0, Media::NONE, "every picture loaded ahead is released"},
    {"pause", "", 0, 0, Media::NONE,
     "the queued picture change plays; the textbox stays closed until the next step (stops the walk)"},
    {"name_input", "", 0, 0, Media::NONE, "the walk stops here"},
    {"mc_name_input", "", 0, 0, Media::NONE, "asks the main character's name in a popup"},
    {"club_name_input", "", 0, 0, Media::NONE, "asks the club's name in a popup"},
    {"change_mc_name", "NAME", 1, 1, Media::NONE, "the main character takes that name"},
    {"close_textbox", "", 0, 0, Media::NONE, "the textbox closes"},
    {"play", "music or sound, FILE", 2, 2, Media::AUDIO_FILE, "the audio file plays on that channel"},
    {"stop", "music or sound", 1, 1, Media::NONE, "music fades out, sound stops"},
    {"stop_all", "", 0, 0, Media::NONE, "both channels stop"},
}};

} // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const StoryCommandTable::Command> StoryCommandTable::all() {
    return COMMANDS;
}

// Compares the exact name, case included, row by row; the first match wins.
const StoryCommandTable::Command* StoryCommandTable::find(std::string_view name) {
    for (const Command& c : COMMANDS)
        if (c.name == name)
            return &c;
    return nullptr;
}
