#pragma once

#include "engine/core/StringHash.h"
#include "engine/core/Variant.h"

#include <string>
#include <string_view>
#include <unordered_map>

// The runner's per-node notes: values by section (a node's path) and key, in memory only.
class StoryNodeMeta {
public:
    eng::Variant get_value(std::string_view section, const eng::Variant& key,
                           const eng::Variant& fallback = {}) const;
    // Nil erases the key.
    void set_value(std::string_view section, const eng::Variant& key, eng::Variant value);
    // The stored array of a key, made empty when missing or of another kind, to change in place.
    eng::Array& array_value(std::string_view section, const eng::Variant& key);
    // The stored array of a key, or none.
    const eng::Array* find_array(std::string_view section, const eng::Variant& key) const;
    void clear() { sections_.clear(); }

private:
    const eng::Variant* find(std::string_view section, const eng::Variant& key) const;
    // The section, made empty when missing.
    eng::Dictionary& made_section(std::string_view section);

    // Found by a node's path as it stands in the tree, without building a string per look-up.
    std::unordered_map<std::string, eng::Dictionary, eng::StringHash, std::equal_to<>> sections_;
};
