#pragma once

#include <span>
#include <string_view>

// The story commands (@name) that the presentation answers, with what each takes. The authors' check
// and the README's reference both read this table, so what the lint accepts is what is documented.
class StoryCommandTable {
public:
    // What a command's first file-like parameter names, so that the check can look for the file.
    enum class Media { NONE, SONG, SOUND, PICTURE, AUDIO_FILE };

    struct Command {
        std::string_view name;
        // The parameters as authors write them, e.g. "SONG" or "[SOUND]" for an optional one.
        std::string_view parameters;
        int min_args;
        int max_args;
        Media media;
        std::string_view effect;
    };

    static std::span<const Command> all();
    // The command of that name, or null.
    static const Command* find(std::string_view name);
};
