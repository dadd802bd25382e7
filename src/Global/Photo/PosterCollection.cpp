/*
 * Copies the catalogue's poster table into a list at construction and draws random entries from
 * it.
 */
#include "Global/Photo/PosterCollection.h"

#include "Data/FileLoader/FileLoader.h"
#include "engine/core/Random.h"

PosterCollection::PosterCollection(const FileLoader& catalogue) {
    for (const auto& [name, path] : catalogue.get_poster_dict())
        posters_.push_back({name, path});
}

const PosterCollection::Poster* PosterCollection::pick_random(eng::Random& random) const {
    const int64_t index = random.pick_index(static_cast<int64_t>(posters_.size()));
    // The pointer leads into posters_ and must not outlive the collection.
    return index < 0 ? nullptr : &posters_[static_cast<size_t>(index)];
}
