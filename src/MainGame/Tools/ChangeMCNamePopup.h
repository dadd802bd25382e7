#pragma once

#include "MainGame/Tools/ChangeNamePopup.h"

// Confirm stores the text as the story runner's mc_name.
class ChangeMCNamePopup : public ChangeNamePopup {
    ENG_CLASS(ChangeMCNamePopup, ChangeNamePopup)
public:
    ChangeMCNamePopup() : ChangeNamePopup("ChangeMCNamePopup") {}

protected:
    void apply(const std::string& text) override;
};
