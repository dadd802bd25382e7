#pragma once

#include "engine/core/Error.h"
#include "engine/res/Resource.h"

#include <atomic>
#include <memory>
#include <string>

namespace eng {

class ResourceCache;

// Loads one resource in stages, one stage per poll(), so a loading thread can report progress. One thread
// polls; get_stage() and get_stage_count() may be read from any thread meanwhile.
class ResourceInteractiveLoader {
public:
    ResourceInteractiveLoader(const ResourceInteractiveLoader&) = delete;
    ResourceInteractiveLoader& operator=(const ResourceInteractiveLoader&) = delete;
    virtual ~ResourceInteractiveLoader() = default;

    // Does the next stage. OK: more stages remain; ERR_FILE_EOF: the resource is ready (get_resource);
    // any other code: the load failed (get_error_message tells why). Once ended, it answers the same.
    Error poll();
    // Stages done so far, out of get_stage_count().
    int get_stage() const { return stage_.load(std::memory_order_relaxed); }
    int get_stage_count() const { return stage_count_; }
    // The finished resource (from the cache when an equal load finished first); nullptr before the end or
    // after a failure.
    std::shared_ptr<Resource> get_resource() const { return resource_; }
    // The cache key of the resource ("res://...").
    const std::string& get_path() const { return path_; }
    // "file: message" of a failed load; empty otherwise.
    const std::string& get_error_message() const { return error_message_; }

protected:
    explicit ResourceInteractiveLoader(int stage_count);

    // Does stage `stage` (0-based); after the last one, take_resource() gives the result.
    virtual Error load_stage(int stage, std::string& message) = 0;
    virtual std::shared_ptr<Resource> take_resource() = 0;

private:
    friend class ResourceLoader;

    Error fail(Error err, std::string message);

    std::string path_;
    ResourceCache* cache_ = nullptr;
    std::shared_ptr<Resource> resource_;
    std::string error_message_;
    std::atomic<int> stage_{0};
    int stage_count_;
    Error result_ = OK;
};

} // namespace eng
