/*
 * Walks the stories of the given events and sorts their pictures into files that are absent and
 * names the catalogue lacks; run collects them and text words the report.
 */
#include "SimLogic/RuntimeEditor/DetectMissingImage.h"

#include "Data/FileLoader/FileLoader.h"
#include "StoryMachine/FFEvent.h"
#include "engine/io/Files.h"

#include <fmt/format.h>

#include <set>

std::string DetectMissingImage::Result::text() const {
    std::string out = missing.empty() ? "No missing images."
                                      : "Missing images:\n" + fmt::format("{}", fmt::join(missing, ", "));
    // This list does not affect the opening line, so a report can say "No missing images." and
    // still name entries here.
    if (!not_catalogued.empty())
        out += "\n\nMissing from CG List:\n" + fmt::format("{}", fmt::join(not_catalogued, ", "));
    return out;
}

DetectMissingImage::Result DetectMissingImage::run(const std::vector<std::string>& events,
                                                   const LoadStory& load, const FileLoader& catalogue,
                                                   const std::string& resource_root) {
    Result result;
    std::set<std::string> checked;
    const auto present = [&](const std::string& path) {
        // An empty path counts as absent; joined to the root it could otherwise pass as the root
        // folder itself.
        return !path.empty() && eng::Files::exists(eng::Files::join(resource_root, path));
    };
    for (const std::string& event : events) {
        if (event.find("mission") != std::string::npos)
            continue;
        const std::shared_ptr<const FFEvent> story = load(event);
        // An event without a story adds nothing to the result.
        if (!story)
            continue;
        for (const std::string& name : story->get_cgs()) {
            // The set spans all events, so a name met again in a later story is not looked up
            // twice.
            if (!checked.insert(name).second)
                continue;
            if (!catalogue.has_cg(name)) {
                result.not_catalogued.push_back(name);
                continue;
            }
            const std::string mobile = catalogue.get_cg(name, "mobile");
            const std::string pc = catalogue.get_cg(name, "pc");
            // When both variants share one path, a single lookup decides. If they differ, either
            // absent file lists the name, but just once.
            if (!present(mobile) || (pc != mobile && !present(pc)))
                result.missing.push_back(name);
        }
    }
    return result;
}
