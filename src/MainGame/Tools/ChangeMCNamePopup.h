#pragma once

#include "MainGame/Tools/ChangeNamePopup.h"

class Story;

// Confirm stores the text as the story runner's mc_name (none given: the name goes nowhere).
class ChangeMCNamePopup : public ChangeNamePopup {
    ENG_CLASS(ChangeMCNamePopup, ChangeNamePopup)
public:
    explicit ChangeMCNamePopup(Story* story) : ChangeNamePopup("ChangeMCNamePopup"), story_(story) {}

protected:
    void apply(const std::string& text) override;

private:
    Story* story_;
};
