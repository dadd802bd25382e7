#pragma once

#include "Global/GameSettings/SettingToggle.h"

// "Finish the line first": a click while a line is typing only shows the whole line and the next click
// moves on. Off by default: one click completes the line and moves on.
class FinishLineFirst : public SettingToggle {
    ENG_CLASS(FinishLineFirst, SettingToggle)
public:
    explicit FinishLineFirst(const SettingsPlatform& p) : SettingToggle("FinishLineFirst", p) {}
    std::string get_text() const override { return tr("Finish the line first"); }
};
