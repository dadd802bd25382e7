#pragma once

#include <string>
#include <vector>

class FileLoader;
namespace eng {
class Random;
}

// The game's posters: one per entry of the asset catalogue's poster table, in the table's order.
class PosterCollection {
public:
    struct Poster {
        std::string name;
        // The picture's resource path.
        std::string tex;
    };

    explicit PosterCollection(const FileLoader& catalogue);

    const std::vector<Poster>& get_posters() const { return posters_; }
    // One drawn from the random source; nullptr when there is none.
    const Poster* pick_random(eng::Random& random) const;

private:
    std::vector<Poster> posters_;
};
