#pragma once

#include "engine/core/Signal.h"

#include <vector>

namespace eng {
class Control;
}

// Up and down in a page of rows go row by row, in the rows' order, and keep the column where the next
// row has one. Going by position alone skips a narrow check button between two wide sliders, so some
// controls could never be reached from the keys or the pad. Linking again drops the last links.
class RowNavigation {
public:
    RowNavigation() = default;
    RowNavigation(const RowNavigation&) = delete;
    RowNavigation& operator=(const RowNavigation&) = delete;
    ~RowNavigation();

    // Rows of focusable controls, top to bottom (empty rows are passed over). Up from the first row and
    // down from the last are left to the position rule.
    void link(const std::vector<std::vector<eng::Control*>>& rows);

private:
    std::vector<eng::Connection> connections_;
};
