#pragma once

#include "engine/core/Node.h"

#include <string>

class GameSettings;
class Main;
class MainEntry;
class Story;

// The authors' start for one story: reads a specifier (a typed INI file, section "CustomEvent", keys
// `locale`, `event`: a story script or stored tree, relative to the specifier, and `named_event`: a story
// name) once the start-up has made its screens, switches the language, and plays the named story, or
// with no name the specifier's own script as an anonymous event. Says "* start ..." with what it started;
// a specifier that does not read is a console line naming its file and why, and nothing starts.
class CustomEventPlayer : public eng::Node {
    ENG_CLASS(CustomEventPlayer, eng::Node)
public:
    static constexpr const char* SECTION = "CustomEvent";

    struct Specifier {
        std::string locale, event, named_event;
    };

    CustomEventPlayer(std::string specifier_path, Main& main, MainEntry& entry, Story& story,
                      GameSettings& settings);

    // The specifier's fields, the event's path made absolute; false with "file: why" in error.
    static bool read(const std::string& path, Specifier& out, std::string& error);
    // Whether it started its story.
    bool has_started() const { return started_; }

protected:
    void on_ready() override;

private:
    void play();

    std::string path_;
    Main& main_;
    MainEntry& entry_;
    Story& story_;
    GameSettings& settings_;
    bool started_ = false;
};
