#pragma once

#include <atomic>
#include <string>
#include <vector>

// The media of a source folder, made from their sources the way the build makes them, so that a game
// started on the folder shows and sounds like the built one: pictures from media/pictures (SVG through
// rsvg-convert), songs from media/scores (score.py, FluidSynth with the General MIDI sound font,
// finish.py, oggenc), the synthesised sounds (sounds.py), and the video and the frame set when the
// build's lantern-media lies beside the program. Each file is made once into the player's cache folder
// and kept under the digest of what it is made from (the source's bytes, the scripts and the settings),
// so a changed source is made again and an unchanged one never, whichever copy of the content it sits
// in. get_root() is laid out like a resource root (assets/main/images/x.png, audio/x.ogg) for the
// resource loader to fall back on; it holds only what the sources make now.
class MediaCache {
public:
    struct Report {
        int made = 0;
        int reused = 0;
        // Files that could not be made: a tool failed, or one is missing.
        int failed = 0;
        // One line per failure and per missing tool, for the console.
        std::vector<std::string> messages;
    };

    // content_root: the source folder (holding media/); cache_dir: where the made files are kept.
    MediaCache(std::string content_root, std::string cache_dir);
    // The cache folder of the player: UserDirs::cache_dir()/media.
    static std::string default_cache_dir();

    const std::string& get_root() const { return root_; }
    // Makes what is missing or out of date (up to `jobs` tools at a time) and removes from get_root()
    // what no source makes any more. A set `stop` ends it after the tools running now.
    Report update(int jobs = 4, const std::atomic<bool>* stop = nullptr);
    // Whether a path under the content folder is a source of made media (or a script that makes them).
    static bool is_source(const std::string& relative);

    // The files it makes, relative to get_root(), in the order update() looks at them.
    std::vector<std::string> get_outputs() const;

private:
    struct Item;

    std::vector<Item> plan() const;
    // Removes the views of content folders that are gone, and made files no view holds for a week.
    void remove_orphans() const;

    std::string content_;
    std::string cache_;
    std::string root_;
};
