#pragma once

#include <map>
#include <string>
#include <vector>

class Sim;

// The authors' links between the episodes: an episode whose preconditions name another event
// (`has_seen`, `is_day_after_event`) lists it among its `pre_events`, and the named event lists the
// episode among its `post_events`, each once. The links are rebuilt from nothing, so they never go
// stale, and written back into the YAML lines of each event in place: the files keep their comments,
// their order and every other line.
class SimLinks {
public:
    struct Links {
        std::vector<std::string> pre_events, post_events;
        bool operator==(const Links&) const = default;
    };
    // One place where the links of an event differ from the rebuilt ones.
    struct Change {
        std::string file;
        int line = 0;
        std::string event;
        // "pre_events" or "post_events", and the names it gets.
        std::string key;
        std::vector<std::string> names;
    };

    // The rebuilt links of every episode and of every event an episode names, by event name (an
    // episode without links is there with empty lists).
    static std::map<std::string, Links> rebuild(Sim& sim);
    // The links as the loaded city holds them now, for the same events.
    static std::map<std::string, Links> current(Sim& sim, const std::map<std::string, Links>& events);

    // The YAML text of one file with the links of its events set where they differ from now (keys
    // written, replaced, or removed when a list is empty); `changes` gets what moved, at the file's lines
    // as they were. Events the file does not hold are left to the others; found tells which it held.
    static std::string apply(const std::string& file, const std::string& text,
                             const std::map<std::string, Links>& rebuilt,
                             const std::map<std::string, Links>& now, std::vector<Change>& changes,
                             std::vector<std::string>& found);
};

// "lantrens-tool sim links DIR [--check]": rebuilds the links of DIR's city and writes the YAML files that
// change (or, with check, only tells them: status 1 when some differ).
int sim_links(const std::string& content_dir, bool check);
