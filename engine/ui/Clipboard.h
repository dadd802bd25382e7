#pragma once

#include <string>

namespace eng {

// The system clipboard as text fields use it; the window fills in the real one, headless runs keep a
// MemoryClipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string get_text() const = 0;
    virtual void set_text(const std::string& text) = 0;
};

} // namespace eng
