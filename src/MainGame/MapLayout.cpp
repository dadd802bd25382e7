/*
 * Reads where the city's places lie on the map from a text file and compares them with the
 * locations of a sim. load() fetches the text and passes it to parse(), which turns each line with
 * content into a Place or a diagnostic. check() comes after that and drops the places the city
 * does not bear out. A bad line does not stop the reading: refuse() collects the complaints in
 * diagnostics_, so one run reports them together.
 */
#include "MainGame/MapLayout.h"

#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/io/Files.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <set>
#include <sstream>

namespace {

constexpr double DESIGN_WIDTH = 2560;
constexpr double DESIGN_HEIGHT = 1440;

bool parse_kind(const std::string& word, MapLayout::Kind& kind) {
    static const std::pair<const char*, MapLayout::Kind> KINDS[] = {{"district", MapLayout::Kind::DISTRICT},
                                                                    {"building", MapLayout::Kind::BUILDING},
                                                                    {"home", MapLayout::Kind::HOME},
                                                                    {"club", MapLayout::Kind::CLUB}};
    for (const auto& [name, value] : KINDS)
        if (word == name) {
            kind = value;
            return true;
        }
    return false;
}

// Takes the whole word as a finite number from 0 to the limit, both ends included: with a limit of
// 2560, "12.5" and "2560" pass, while "-1", "12px" and "nan" do not. The output may be written
// even when the word is refused, so the result must be tested before using it.
bool parse_coordinate(const std::string& word, double limit, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(out) && out >= 0 && out <= limit;
}

// Looked up below the location manager: the city is checked before it joins the tree, where sim nodes
// are found by their unique names.
const Location* find_location(const eng::Node& under, const std::string& name) {
    // Goes depth first, a child before what lies below it, so the first match in that order wins.
    // A node of another type is never a match itself but is still searched below.
    for (const eng::Node* child : under.get_children()) {
        if (const auto* l = dynamic_cast<const Location*>(child); l && l->get_name() == name)
            return l;
        if (const Location* below = find_location(*child, name))
            return below;
    }
    return nullptr;
}

} // namespace

std::string MapLayout::Diagnostic::text() const {
    return fmt::format("{}:{}: {}", file, line, message);
}

void MapLayout::refuse(int line, std::string message) {
    diagnostics_.push_back({file_, line, std::move(message)});
}

// Replaces the places and diagnostics of an earlier call. The line "Harbour district 1200 640 #
// east" gives a district named Harbour at (1200, 640).
bool MapLayout::parse(std::string_view text, const std::string& file) {
    file_ = file;
    places_.clear();
    diagnostics_.clear();
    std::set<std::string> names;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Cut before splitting into words, so a line with only a comment counts as empty and is
        // skipped, yet still advances the line number.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        Place place;
        place.name = w[0];
        place.line = number;
        if (w.size() != 4) {
            refuse(number, "expected: NAME district|building|home|club X Y");
            continue;
        }
        if (!parse_kind(w[1], place.kind)) {
            refuse(number, fmt::format("unknown kind \"{}\" of {} (district, building, home or club)", w[1],
                                       place.name));
            continue;
        }
        // A word that is not a number ends in this message too, since parse_coordinate() gives the
        // same answer for both cases.
        if (!parse_coordinate(w[2], DESIGN_WIDTH, place.position.x) ||
            !parse_coordinate(w[3], DESIGN_HEIGHT, place.position.y)) {
            refuse(number, fmt::format("the point of {} lies outside the map (0..{} 0..{})", place.name,
                                       DESIGN_WIDTH, DESIGN_HEIGHT));
            continue;
        }
        // Tested last, so only a line that is otherwise valid claims its name. After a refused
        // line, a good one for the same place is still accepted.
        if (!names.insert(place.name).second) {
            refuse(number, fmt::format("{} is placed twice", place.name));
            continue;
        }
        places_.push_back(std::move(place));
    }
    return diagnostics_.empty();
}

eng::Error MapLayout::load(const std::string& resource_root) {
    const std::string path = eng::Files::join(resource_root, FILE_NAME);
    std::string text;
    if (const eng::Error err = eng::Files::read_all(path, text); err != eng::OK) {
        file_ = path;
        places_.clear();
        diagnostics_.assign(1, {path, 0, "cannot read: " + eng::Files::read_error_text(err)});
        return err;
    }
    // The result is dropped on purpose of the return value's meaning: OK says that the file was
    // read, and refused lines show only in the diagnostics.
    parse(text, path);
    return eng::OK;
}

// Adds to the diagnostics already there instead of clearing them. The result speaks for this check
// alone: true means that no place was removed, even if parse() refused lines before.
bool MapLayout::check(const Sim& sim) {
    const size_t before = places_.size();
    std::erase_if(places_, [&](const Place& place) {
        const Location* location = find_location(sim.location(), place.name);
        if (!location) {
            refuse(place.line, fmt::format("the map's control {} names no location of the city", place.name));
            return true;
        }
        // Only district or not is compared, so a building, a home and a club each agree with any
        // location that is not a district. A home placed on a district is therefore called a
        // building in the message.
        if ((place.kind == Kind::DISTRICT) != (location->type == Location::DISTRICT)) {
            refuse(place.line, fmt::format("{} is placed as a {} but the city makes it a {}", place.name,
                                           place.kind == Kind::DISTRICT ? "district" : "building",
                                           location->type == Location::DISTRICT ? "district" : "building"));
            return true;
        }
        return false;
    });
    return places_.size() == before;
}
