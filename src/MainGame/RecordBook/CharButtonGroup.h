#pragma once

#include "engine/ui/ButtonGroup.h"

// The one exclusive group of the record book's character buttons. It outlives the book; the book's
// buttons leave it when the book goes.
class CharButtonGroup {
public:
    static const eng::ButtonGroupRef& shared();
};
