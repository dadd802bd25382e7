#pragma once

#include <string>

namespace eng {

// Loaded content shared by everything that uses it (std::shared_ptr). Immutable once loaded, so it may
// travel between the loading thread and the main thread. Not an Object: objects belong to the main
// thread, resources are made on any thread.
class Resource {
public:
    Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource() = default;

    virtual const char* get_resource_type() const { return "Resource"; }
    // The cache key it was loaded under ("res://scenes/vn.scene"); empty for a resource made in code.
    const std::string& get_path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

} // namespace eng
