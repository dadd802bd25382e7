#pragma once

#include "Global/GameSettings/SettingsPlatform.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Variant.h"

#include <string>

// One preference: a child of the settings service, named like its key in the settings file. It knows
// its label, its default, how to read its value back from the platform and how to apply a new one.
class Setting : public eng::Node {
    ENG_CLASS(Setting, eng::Node)
public:
    Setting(std::string name, const SettingsPlatform& platform)
        : Node(std::move(name)), platform_(platform) {}

    // The translated label; "" in the base.
    virtual std::string get_text() const { return {}; }
    // The translated help text; "" means none.
    virtual std::string get_description() const { return {}; }
    virtual bool get_visible() const { return true; }
    virtual eng::Variant get_value() const = 0;
    virtual void _set_value(const eng::Variant& value) = 0;
    // Applies the value, then announces it.
    void set_value(const eng::Variant& value);
    // When true, loading ignores the stored value and takes the default.
    virtual bool use_default_value() const { return false; }
    // When true, writing the settings keeps the value the file holds (the run's own value is not the
    // player's choice).
    virtual bool keeps_stored_value() const { return false; }
    virtual eng::Variant get_default_value() const = 0;

    // Whether a value read from the settings file can be applied.
    virtual bool accepts(const eng::Variant& value) const = 0;
    virtual bool same_value(const eng::Variant& a, const eng::Variant& b) const { return a == b; }
    // Input actions this setting answers; true when handled.
    virtual bool handle_action(const std::string& /*action*/) { return false; }

    eng::Signal<eng::Variant> value_changed;

protected:
    std::string tr(const std::string& key) const;
    const SettingsPlatform& platform() const { return platform_; }

private:
    SettingsPlatform platform_;
};
