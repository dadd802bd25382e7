#pragma once

#include "engine/res/Resource.h"

#include <string>

namespace eng {

// A text file as it stands (the reader of its content decides how to parse it).
class TextResource : public Resource {
public:
    explicit TextResource(std::string text) : text_(std::move(text)) {}
    const char* get_resource_type() const override { return "TextResource"; }
    const std::string& get_text() const { return text_; }

private:
    std::string text_;
};

} // namespace eng
