#include "StoryMachine/StoryNodeMeta.h"

eng::Variant StoryNodeMeta::get_value(const std::string& section, const std::string& key,
                                      const eng::Variant& fallback) const {
    auto it = sections_.find(section);
    if (it == sections_.end())
        return fallback;
    const eng::Variant* value = it->second.find(key);
    return value ? *value : fallback;
}

void StoryNodeMeta::set_value(const std::string& section, const std::string& key, eng::Variant value) {
    if (value.is_nil()) {
        auto it = sections_.find(section);
        if (it != sections_.end() && it->second.erase(key) && it->second.empty())
            sections_.erase(it);
        return;
    }
    sections_[section].set(key, std::move(value));
}

eng::Array& StoryNodeMeta::array_value(const std::string& section, const std::string& key) {
    eng::Variant& value = sections_[section][key];
    if (!value.is_array())
        value = eng::Array();
    return value.array();
}

const eng::Array* StoryNodeMeta::find_array(const std::string& section, const std::string& key) const {
    auto it = sections_.find(section);
    if (it == sections_.end())
        return nullptr;
    const eng::Variant* value = it->second.find(key);
    return value && value->is_array() ? &value->array() : nullptr;
}
