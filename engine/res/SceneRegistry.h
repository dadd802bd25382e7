#pragma once

#include "engine/core/Variant.h"
#include "engine/res/PackedScene.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace eng {

// The scene factories the code offers, by name, each with the files its subtree always needs. Scene files
// ("*.scene") name a factory from here. Registration happens at start-up; look-ups may come from the
// loading thread.
class SceneRegistry {
public:
    struct Entry {
        PackedScene::Factory factory;
        StringArray files;
    };

    // Adds or replaces a factory.
    void add(const std::string& name, PackedScene::Factory factory, StringArray files = {});
    void remove(const std::string& name);
    bool has(const std::string& name) const;
    std::optional<Entry> find(const std::string& name) const;
    // Sorted.
    StringArray get_names() const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace eng
