#pragma once

#include "engine/core/Error.h"
#include "engine/core/Variant.h"

#include <string>
#include <string_view>
#include <vector>

class Sim;

// Where the location controls stand on the map picture, one line a control: its name (which is the
// name of the location it shows), its kind (district, building, home or club) and the design point
// (2560x1440) under its name. Read from scenes/map.places under the resource root; a line that does
// not read, or names a location the simulation lacks, is told as "file:line: message" and left out, so
// the map never makes a control without its location.
class MapLayout {
public:
    static constexpr const char* FILE_NAME = "scenes/map.places";

    enum class Kind { DISTRICT, BUILDING, HOME, CLUB };
    struct Place {
        std::string name;
        Kind kind = Kind::BUILDING;
        eng::Vector2 position;
        int line = 0;
    };
    struct Diagnostic {
        std::string file;
        int line = 0;
        std::string message;
        std::string text() const;
    };

    // Replaces the places by those of the text; false when some line was refused.
    bool parse(std::string_view text, const std::string& file);
    eng::Error load(const std::string& resource_root);
    // Leaves out (and tells) the places whose location the simulation lacks; false when one was.
    bool check(const Sim& sim);

    const std::vector<Place>& get_places() const { return places_; }
    const std::vector<Diagnostic>& get_diagnostics() const { return diagnostics_; }
    const std::string& get_file() const { return file_; }

private:
    void refuse(int line, std::string message);

    std::string file_;
    std::vector<Place> places_;
    std::vector<Diagnostic> diagnostics_;
};
