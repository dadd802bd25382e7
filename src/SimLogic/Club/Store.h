#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

// The shop node; the simulation sells nothing yet, but the display refresh listens to it.
class Store : public eng::Node {
    ENG_CLASS(Store, eng::Node)
public:
    eng::Signal<const eng::Variant&> item_purchased;

    Store() { set_name("Store"); }
};
