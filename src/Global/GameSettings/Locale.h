#pragma once

#include "Global/GameSettings/SettingDropdown.h"

// The translation locale of the whole game, chosen among the loaded locales. When it starts it adds
// the extra catalogues found in "localization" beside the executable.
class Locale : public SettingOption {
    ENG_CLASS(Locale, SettingOption)
public:
    explicit Locale(const SettingsPlatform& p) : SettingOption("Locale", p) {}

    std::string get_text() const override { return tr("Language"); }
    eng::Variant get_value() const override;
    void _set_value(const eng::Variant& value) override;
    eng::Variant get_default_value() const override;
    bool accepts(const eng::Variant& value) const override;

    // Each locale shown as the translation of locale + ":name".
    eng::StringArray get_items() override;
    int get_item_index() override;
    void set_item_index(int i) override;

    // Loads the .po files of the folder whose locale is not loaded yet; false when it exists but cannot
    // be opened.
    bool load_extra_locales(const std::string& parent_dir);

protected:
    void on_ready() override;

private:
    eng::StringArray locales() const;
};
