#pragma once

#include "engine/ui/Clipboard.h"

namespace eng {

// The desktop's clipboard through SDL (its video subsystem must be running: a window is open).
class SdlClipboard : public Clipboard {
public:
    std::string get_text() const override;
    void set_text(const std::string& text) override;
};

} // namespace eng
