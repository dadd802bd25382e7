#include "StoryMachine/StoryNodeMeta.h"

const eng::Variant* StoryNodeMeta::find(std::string_view section, const eng::Variant& key) const {
    auto it = sections_.find(section);
    return it == sections_.end() ? nullptr : it->second.find(key);
}

eng::Variant StoryNodeMeta::get_value(std::string_view section, const eng::Variant& key,
                                      const eng::Variant& fallback) const {
    const eng::Variant* value = find(section, key);
    return value ? *value : fallback;
}

void StoryNodeMeta::set_value(std::string_view section, const eng::Variant& key, eng::Variant value) {
    auto it = sections_.find(section);
    if (value.is_nil()) {
        if (it != sections_.end() && it->second.erase(key) && it->second.empty())
            sections_.erase(it);
        return;
    }
    if (it == sections_.end())
        it = sections_.try_emplace(std::string(section)).first;
    it->second.set(key, std::move(value));
}

eng::Array& StoryNodeMeta::array_value(std::string_view section, const eng::Variant& key) {
    auto it = sections_.find(section);
    if (it == sections_.end())
        it = sections_.try_emplace(std::string(section)).first;
    eng::Variant& value = it->second[key];
    if (!value.is_array())
        value = eng::Array();
    return value.array();
}

const eng::Array* StoryNodeMeta::find_array(std::string_view section, const eng::Variant& key) const {
    const eng::Variant* value = find(section, key);
    return value && value->is_array() ? &value->array() : nullptr;
}
