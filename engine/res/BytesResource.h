#pragma once

#include "engine/res/Resource.h"

#include <string>

namespace eng {

// A file's raw bytes, for kinds that have no loader of their own yet (videos, sounds, undecoded pictures).
class BytesResource : public Resource {
public:
    explicit BytesResource(std::string data) : data_(std::move(data)) {}
    const char* get_resource_type() const override { return "BytesResource"; }
    const std::string& get_data() const { return data_; }
    size_t get_size() const { return data_.size(); }

private:
    std::string data_;
};

} // namespace eng
