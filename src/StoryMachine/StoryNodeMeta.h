#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <unordered_map>

// The runner's per-node notes: values by section (a node's path) and key, in memory only.
class StoryNodeMeta {
public:
    eng::Variant get_value(const std::string& section, const std::string& key,
                           const eng::Variant& fallback = {}) const;
    // Nil erases the key.
    void set_value(const std::string& section, const std::string& key, eng::Variant value);
    // The stored array of a key, made empty when missing or of another kind, to change in place.
    eng::Array& array_value(const std::string& section, const std::string& key);
    // The stored array of a key, or none.
    const eng::Array* find_array(const std::string& section, const std::string& key) const;
    void clear() { sections_.clear(); }

private:
    std::unordered_map<std::string, eng::Dictionary> sections_;
};
