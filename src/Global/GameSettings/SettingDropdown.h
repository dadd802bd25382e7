#pragma once

#include "Global/GameSettings/Setting.h"

// A setting chosen from a list of entries.
class SettingOption : public Setting {
    ENG_CLASS(SettingOption, Setting)
public:
    using Setting::Setting;

    // The entries' display texts.
    virtual eng::StringArray get_items() { return {}; }
    // The entry of the current value; -1 when none is.
    virtual int get_item_index() = 0;
    // Sets the value of entry i; out-of-range entries are ignored.
    virtual void set_item_index(int i) = 0;
};
