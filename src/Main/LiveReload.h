#pragma once

#include "Main/ErrorOverlay.h"
#include "StoryMachine/FFParseResult.h"
#include "engine/core/Node.h"
#include "engine/io/FileWatcher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Sim;
class Story;

namespace eng {
class PoCatalogue;
class TranslationServer;
} // namespace eng

// The authors' live loop: while the game runs on a source folder (or, in debug builds, with the
// LiveReload setting on) it watches the content folder and takes every saved change into the running
// game: a story is compiled and, when it is the one playing, swapped in at the same line (Story's
// swap_tree); a catalogue (.po) or the speakers file counts from the next line; a city file is checked
// and its conditions taken into the running city (SimContentReload), or refused with the reason. The
// reload key (Shift+R; F5 too in debug builds) does it by hand. Mistakes go to the error overlay as
// file:line: message with the line's text, and leave when the file is fixed; a file with a mistake
// changes nothing in the game.
class LiveReload : public eng::Node {
    ENG_CLASS(LiveReload, eng::Node)
public:
    static constexpr const char* ACTION = "reload_content";

    struct Options {
        std::string resource_root;
        // Watch the folder; without, only the reload key reads the files again.
        bool watch = false;
        // Mistakes shown in the window (else on the console only).
        bool show_errors = false;
        // F5 reloads as well (before the quick save sees it).
        bool debug_keys = false;
        eng::FileWatcher::Mode watch_mode = eng::FileWatcher::Mode::AUTO;
        // A media source changed (a picture's SVG, a score, a media tool).
        std::function<void()> media_changed;
    };

    LiveReload(Options options, Story& story, eng::TranslationServer& translations, Sim* sim);
    ~LiveReload() override;

    // Whether a resource root holds story scripts as their authors write them (not stored trees).
    static bool is_source_folder(const std::string& resource_root);

    // Starts or stops watching the resource root (a debug build's LiveReload setting).
    void set_watching(bool watching);

    // Takes the changed files in (paths under the resource root).
    void reload_paths(const std::vector<std::string>& paths);
    // By hand: the playing story and every file with a mistake.
    void reload_now();

    ErrorOverlay& get_overlay() const { return *overlay_; }
    const eng::FileWatcher& get_watcher() const { return watcher_; }
    // Stories swapped into the running game so far.
    int get_swap_count() const { return swaps_; }

protected:
    void on_ready() override;
    void on_process(double delta) override;
    void on_input(eng::InputEvent& event) override;

private:
    void reload_story(const std::string& path);
    void reload_catalogue(const std::string& path);
    void reload_speakers(const std::string& path);
    void reload_city(const std::string& path);
    // One mistake per file: the first; the line's text is read from the file.
    void report(const std::string& path, int line, const std::string& message);
    void clear(const std::string& path);
    std::string full_path(const std::string& path) const;

    Options options_;
    Story& story_;
    eng::TranslationServer& translations_;
    Sim* sim_;
    eng::FileWatcher watcher_;
    ErrorOverlay* overlay_;
    // Catalogues read again, by file, so a second edit replaces the first.
    std::vector<std::pair<std::string, std::shared_ptr<eng::PoCatalogue>>> catalogues_;
    // Files with a mistake, under the resource root.
    std::vector<std::string> broken_;
    int swaps_ = 0;
};
