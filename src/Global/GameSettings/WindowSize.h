#pragma once

#include "Global/GameSettings/SettingDropdown.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The window's size, chosen from the current size and the standard sizes that fit the largest screen.
// Follows every resize, so a size the player dragged is saved like a choice from the list.
class WindowSize : public SettingOption {
    ENG_CLASS(WindowSize, SettingOption)
public:
    static constexpr eng::Vector2 MIN_SIZE{1024, 576};
    static constexpr std::array<eng::Vector2, 13> STANDARD_SIZES{{
        {1024, 576},
        {1280, 720},
        {1366, 768},
        {1600, 900},
        {1920, 1080},
        {2048, 1152},
        {2560, 1440},
        {2880, 1620},
        {3200, 1800},
        {3840, 2160},
        {4096, 2304},
        {5120, 2880},
        {7680, 4320},
    }};

    explicit WindowSize(const SettingsPlatform& p) : SettingOption("WindowSize", p) {}

    std::string get_text() const override { return tr("Window Size"); }
    bool get_visible() const override { return !platform().touch_screen; }
    eng::Variant get_value() const override;
    void _set_value(const eng::Variant& value) override;
    eng::Variant get_default_value() const override;
    // A size given to the run is its size: the stored one is neither applied nor overwritten.
    bool use_default_value() const override { return platform().window_size_argument.has_value(); }
    bool keeps_stored_value() const override { return use_default_value(); }
    // A size, or its label written plainly ("1280x720").
    bool accepts(const eng::Variant& value) const override;
    // The size of a label "WxH"; nullopt for anything else.
    static std::optional<eng::Vector2> parse_label(std::string_view text);

    eng::StringArray get_items() override;
    int get_item_index() override;
    void set_item_index(int i) override;

    // Width first, height only between equal widths.
    static bool size_less(eng::Vector2 a, eng::Vector2 b);
    // "1600x900".
    static std::string label(eng::Vector2 size);

protected:
    void on_ready() override;

private:
    eng::Vector2 largest_screen() const;
    void build_table();

    // Entries stay for the rest of the run once added.
    std::vector<std::pair<eng::Vector2, std::string>> table_;
};
