#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FFEvent;
class FileLoader;

// The missing-picture check of the debug panel: every picture the stories of the given events show
// (their branches included), looked up in the asset catalogue; a catalogued picture whose file is not
// there for the "mobile" variant (or for "pc", where that path differs) is missing, and a name the
// catalogue does not know is missing from the list.
class DetectMissingImage {
public:
    using LoadStory = std::function<std::shared_ptr<const FFEvent>(const std::string& event)>;

    struct Result {
        // Each name once, in the order the events and their lines name them.
        std::vector<std::string> missing;
        std::vector<std::string> not_catalogued;
        bool clean() const { return missing.empty(); }
        // "Missing images:\n..." or "No missing images.", then the names missing from the list.
        std::string text() const;
    };

    // Events whose name holds "mission" are left out (their stories are the squad's, not pictures).
    static Result run(const std::vector<std::string>& events, const LoadStory& load,
                      const FileLoader& catalogue, const std::string& resource_root);
};
