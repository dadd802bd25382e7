#pragma once

#include "engine/core/Variant.h"

class VNScreen;

// What the visual-novel screen shows, as plain values for scenario checks: the screen, its textbox,
// the menu's buttons, the name popup, the running transition and the backlog.
class VNState {
public:
    static eng::Dictionary of(const VNScreen& vn);
};
