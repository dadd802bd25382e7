#pragma once

#include "engine/res/Resource.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace eng {

// The resources alive now, by cache key. It holds weak references only: a resource leaves the cache when
// its last user lets it go. Safe to use from any thread.
class ResourceCache {
public:
    // The live resource under key; nullptr when none.
    std::shared_ptr<Resource> get(const std::string& key) const;
    bool has(const std::string& key) const { return get(key) != nullptr; }
    // Stores the resource under key, unless a live one is there already: the one kept is returned, so two
    // loads of one path that race end up sharing a single resource.
    std::shared_ptr<Resource> add(const std::string& key, std::shared_ptr<Resource> resource);
    void remove(const std::string& key);
    void clear();
    // Entries whose resource is still alive.
    size_t live_count() const;

private:
    void prune_locked();

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::weak_ptr<Resource>> entries_;
    size_t prune_at_ = 64;
};

} // namespace eng
