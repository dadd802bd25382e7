/*
 * Stores values under a section and then a key. Reads go through find, which creates nothing,
 * while writes go through made_section, which adds a missing section.
 */
#include "StoryMachine/StoryNodeMeta.h"

const eng::Variant* StoryNodeMeta::find(std::string_view section, const eng::Variant& key) const {
    auto it = sections_.find(section);
    return it == sections_.end() ? nullptr : it->second.find(key);
}

eng::Dictionary& StoryNodeMeta::made_section(std::string_view section) {
    auto it = sections_.find(section);
    if (it == sections_.end())
        it = sections_.try_emplace(std::string(section)).first;
    return it->second;
}

eng::Variant StoryNodeMeta::get_value(std::string_view section, const eng::Variant& key,
                                      const eng::Variant& fallback) const {
    const eng::Variant* value = find(section, key);
    return value ? *value : fallback;
}

void StoryNodeMeta::set_value(std::string_view section, const eng::Variant& key, eng::Variant value) {
    if (value.is_nil()) {
        // Nil for an unknown section creates nothing. When the erased key was the last one, its
        // section goes too, so that no empty dictionary stays behind.
        auto it = sections_.find(section);
        if (it != sections_.end() && it->second.erase(key) && it->second.empty())
            sections_.erase(it);
        return;
    }
    made_section(section).set(key, std::move(value));
}

eng::Array& StoryNodeMeta::array_value(std::string_view section, const eng::Variant& key) {
    // Indexing creates a missing key and the next step overwrites a value of another kind, so a
    // caller that only wants to look uses find_array.
    eng::Variant& value = made_section(section)[key];
    if (!value.is_array())
        value = eng::Array();
    return value.array();
}

const eng::Array* StoryNodeMeta::find_array(std::string_view section, const eng::Variant& key) const {
    const eng::Variant* value = find(section, key);
    return value && value->is_array() ? &value->array() : nullptr;
}
