#pragma once

#include "engine/ui/Clipboard.h"

namespace eng {

// A clipboard that lives in the process: headless runs and tests.
class MemoryClipboard : public Clipboard {
public:
    std::string get_text() const override { return text_; }
    void set_text(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

} // namespace eng
