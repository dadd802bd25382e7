/*
 * A mutex-guarded table of named factories, in which adding a name again replaces its entry.
 */
#include "engine/res/SceneRegistry.h"

#include <algorithm>

namespace eng {

void SceneRegistry::add(const std::string& name, PackedScene::Factory factory, StringArray files) {
    std::lock_guard guard(mutex_);
    entries_.insert_or_assign(name, Entry{std::move(factory), std::move(files)});
}

void SceneRegistry::remove(const std::string& name) {
    std::lock_guard guard(mutex_);
    entries_.erase(name);
}

bool SceneRegistry::has(const std::string& name) const {
    std::lock_guard guard(mutex_);
    return entries_.contains(name);
}

std::optional<SceneRegistry::Entry> SceneRegistry::find(const std::string& name) const {
    std::lock_guard guard(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end())
        return std::nullopt;
    // A copy, made while the lock is still held, so a caller keeps its own factory and files even
    // if the entry is replaced or removed later.
    return it->second;
}

StringArray SceneRegistry::get_names() const {
    std::lock_guard guard(mutex_);
    StringArray names;
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    // The hash map's order is unspecified; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace eng
