/*
 * Creates the shared group on the first call and returns it thereafter.
 */
#include "MainGame/RecordBook/CharButtonGroup.h"

const eng::ButtonGroupRef& CharButtonGroup::shared() {
    static const eng::ButtonGroupRef group = std::make_shared<eng::ButtonGroup>();
    return group;
}
