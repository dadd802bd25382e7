/*
 * Maps cache keys to weak references under one mutex, so a look-up succeeds only while someone
 * outside still holds the resource. An expired entry lingers as a dead slot until an add under its
 * key reuses it, remove() or clear() drops it, or a sweep erases it.
 */
#include "engine/res/ResourceCache.h"

#include <algorithm>

namespace eng {

std::shared_ptr<Resource> ResourceCache::get(const std::string& key) const {
    std::lock_guard guard(mutex_);
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.lock();
}

std::shared_ptr<Resource> ResourceCache::add(const std::string& key, std::shared_ptr<Resource> resource) {
    if (!resource)
        return nullptr;
    std::lock_guard guard(mutex_);
    std::weak_ptr<Resource>& slot = entries_[key];
    // Checked and stored under one lock, so two racing adds cannot both win.
    if (std::shared_ptr<Resource> alive = slot.lock())
        return alive;
    slot = resource;
    if (entries_.size() >= prune_at_)
        prune_locked();
    return resource;
}

void ResourceCache::remove(const std::string& key) {
    std::lock_guard guard(mutex_);
    entries_.erase(key);
}

void ResourceCache::clear() {
    std::lock_guard guard(mutex_);
    entries_.clear();
}

size_t ResourceCache::live_count() const {
    std::lock_guard guard(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e.second.expired(); }));
}

// Dead entries are swept when the table has doubled since the last sweep, so adding stays cheap.
void ResourceCache::prune_locked() {
    std::erase_if(entries_, [](const auto& e) { return e.second.expired(); });
    // With 100 survivors the next sweep comes at 200 entries; with 10 the floor of 64 applies.
    prune_at_ = std::max<size_t>(64, entries_.size() * 2);
}

} // namespace eng
