#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

// A map that holds at most a number of entries: adding one past it drops the least recently used
// (found or added), after handing it to the eviction callback. Caches that outside text can grow
// (sizes, runs) stay bounded over a long session.
template <class K, class V>
class LruCache {
public:
    explicit LruCache(size_t capacity, std::function<void(V&)> on_evict = nullptr)
        : capacity_(capacity > 0 ? capacity : 1), on_evict_(std::move(on_evict)) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;
    ~LruCache() { clear(); }

    // nullptr when absent; a hit becomes the most recent.
    V* find(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }
    // The key must be absent.
    V& add(K key, V value) {
        if (order_.size() >= capacity_) {
            auto& [old_key, old_value] = order_.back();
            if (on_evict_)
                on_evict_(old_value);
            index_.erase(old_key);
            order_.pop_back();
        }
        order_.emplace_front(std::move(key), std::move(value));
        index_.emplace(order_.front().first, order_.begin());
        return order_.front().second;
    }
    void clear() {
        if (on_evict_)
            for (auto& [key, value] : order_)
                on_evict_(value);
        order_.clear();
        index_.clear();
    }
    size_t size() const { return order_.size(); }
    size_t capacity() const { return capacity_; }

private:
    size_t capacity_;
    std::function<void(V&)> on_evict_;
    std::list<std::pair<K, V>> order_;
    std::unordered_map<K, typename std::list<std::pair<K, V>>::iterator> index_;
};

} // namespace eng
