/*
 * Builds a control for each toggle, slider and option setting and keeps the two in step: the
 * control's signal changes the setting, and the setting's value_changed updates the control.
 * rebuild() throws the list away and makes it anew, at the start and after a change of language.
 * Each build also collects the rows for up and down, which link_rows() joins with those of the key
 * bindings. Hiding the page flushes the settings.
 */
#include "Global/GameMenu/submenus/SettingsMenu.h"

#include "Global/GameMenu/submenus/KeyBindingsSection.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/GameSettings/Setting.h"
#include "Global/GameSettings/SettingDropdown.h"
#include "Global/GameSettings/SettingSlider.h"
#include "Global/GameSettings/SettingToggle.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/CheckButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/OptionButton.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr double LABEL_WIDTH = 640;
constexpr double FIELD_WIDTH = 720;

// The percent sign appears only for a range of exactly 0 to 100: 42.6 reads "43%" there, but "43"
// in a range of 0 to 50. The text is rounded, the setting's value is not.
std::string percent_text(const SettingSlider& slider, double value) {
    const long shown = std::lround(value);
    if (slider.get_min_value() == 0 && slider.get_max_value() == 100)
        return fmt::format("{}%", shown);
    return std::to_string(shown);
}

} // namespace

SettingsMenu::SettingsMenu(GameSettings* settings, KeyBindings* bindings)
    : Control("SettingsMenu"), settings_(settings), bindings_(bindings) {
    scroll_ = create_child<eng::ScrollContainer>("Scroll");
    scroll_->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    list_ = scroll_->create_child<eng::BoxContainer>("List", true);
    list_->set_h_size_flags(SIZE_EXPAND_FILL);
}

void SettingsMenu::on_ready() {
    // The rows are built even without settings, as the key bindings don't depend on them.
    rebuild();
    if (!settings_)
        return;
    if (eng::Signal<eng::Variant>* locale = settings_->get_signal("locale_changed"))
        connect(*locale, [this](const eng::Variant&) {
            // The labels come from the settings in the new language; the drop-down that chose it is
            // still in its handler, so the page is built again after this frame.
            get_tree()->call_deferred([this] { rebuild(); });
        });
}

void SettingsMenu::rebuild() {
    // The old controls are freed later than this call, so the pointers to them are dropped below
    // before new rows are added.
    for (eng::Node* child : list_->get_children())
        child->queue_free();
    key_bindings_ = nullptr;
    setting_rows_.clear();
    if (settings_)
        for (Setting* setting : settings_->get_settings())
            add_control(*setting);
    if (bindings_) {
        key_bindings_ = list_->create_child<KeyBindingsSection>(*bindings_);
        // The section can replace its buttons by itself, and the links to the old ones must then
        // give way to links to the new.
        connect(key_bindings_->rows_built, [this] { link_rows(); });
    }
    link_rows();
}

void SettingsMenu::link_rows() {
    // A copy, because setting_rows_ is needed again when the key bindings alone are rebuilt.
    std::vector<std::vector<eng::Control*>> rows = setting_rows_;
    if (key_bindings_)
        for (std::vector<eng::Control*>& row : key_bindings_->get_focus_rows())
            rows.push_back(std::move(row));
    navigation_.link(rows);
}

void SettingsMenu::add_control(Setting& setting) {
    // Copied for the handlers below, which use it to address the setting by name.
    const std::string name = setting.get_name();
    if (auto* toggle = dynamic_cast<SettingToggle*>(&setting)) {
        auto* box = list_->create_child<eng::BoxContainer>(name, true);
        auto* check = box->create_child<eng::CheckButton>("Check", toggle->get_text());
        check->set_focus_mode(FocusMode::ALL);
        // Set without a signal, so showing a value never counts as the player changing it.
        check->set_pressed_no_signal(toggle->get_value().truthy());
        auto* description = box->create_child<eng::Label>("Description", toggle->get_description());
        description->set_theme_type_variation("Caption");
        description->set_autowrap(true);
        description->set_visible(!toggle->get_description().empty());
        setting_rows_.push_back({check});
        connect(check->toggled, [this, name](bool on) { settings_->set_setting(name, on); });
        // The connection is made on the button, not on the page: the setting stays while rebuild()
        // frees its controls, and the handler holds a plain pointer to this button.
        check->connect(toggle->value_changed,
                       [check](const eng::Variant& v) { check->set_pressed_no_signal(v.truthy()); });
        // A hidden setting still has its row in setting_rows_; RowNavigation passes over controls
        // that are not visible.
        box->set_visible(setting.get_visible());
        return;
    }
    auto* row = list_->create_child<eng::BoxContainer>(name, false);
    row->set_visible(setting.get_visible());
    auto* label = row->create_child<eng::Label>("Label", setting.get_text());
    label->set_custom_minimum_size({LABEL_WIDTH, 0});
    if (auto* slider_setting = dynamic_cast<SettingSlider*>(&setting)) {
        auto* slider = row->create_child<eng::Slider>("Slider", false);
        slider->set_custom_minimum_size({FIELD_WIDTH, 48});
        slider->set_focus_mode(FocusMode::ALL);
        slider->set_min(slider_setting->get_min_value());
        slider->set_max(slider_setting->get_max_value());
        slider->set_step(slider_setting->get_step());
        setting_rows_.push_back({slider});
        const double value = slider_setting->get_value().as_real();
        slider->set_value_no_signal(value);
        auto* shown = row->create_child<eng::Label>("Value", percent_text(*slider_setting, value));
        // The number beside the slider is updated before the setting is told, and follows the
        // slider's own value.
        connect(slider->value_changed, [this, name, shown, slider_setting](double v) {
            shown->set_text(percent_text(*slider_setting, v));
            settings_->set_setting(name, v);
        });
        // The way back from the setting: the slider moves without a signal, otherwise it would
        // call set_setting again. The number has to be set here too, since the handler above
        // doesn't run.
        slider->connect(slider_setting->value_changed,
                        [slider, shown, slider_setting](const eng::Variant& v) {
                            slider->set_value_no_signal(v.as_real());
                            shown->set_text(percent_text(*slider_setting, v.as_real()));
                        });
        return;
    }
    // A setting that is none of the three kinds keeps just its label and takes no part in the
    // focus rows.
    if (auto* option = dynamic_cast<SettingOption*>(&setting)) {
        auto* drop = row->create_child<eng::OptionButton>("Options");
        drop->set_custom_minimum_size({FIELD_WIDTH, 0});
        drop->set_focus_mode(FocusMode::ALL);
        setting_rows_.push_back({drop});
        for (const std::string& item : option->get_items())
            drop->add_item(item);
        // Selected before item_selected is connected, so the first choice isn't written back to
        // the setting.
        drop->select(option->get_item_index());
        // Here the index goes to the setting itself, which turns it into a value, instead of
        // through set_setting by name.
        connect(drop->item_selected, [option](int i) { option->set_item_index(i); });
        drop->connect(option->value_changed,
                      [drop, option](const eng::Variant&) { drop->select(option->get_item_index()); });
    }
}

void SettingsMenu::flush() {
    if (settings_)
        settings_->flush();
}

void SettingsMenu::on_visibility_changed() {
    // The page opens at its top, as the tab's first step down expects.
    if (is_visible()) {
        scroll_->set_scroll({0, 0});
        return;
    }
    // The page was hidden: pending changes are written, and a key binding that still waits for a
    // press is cancelled so that it can't take one meant for something else.
    flush();
    if (key_bindings_)
        key_bindings_->cancel_capture();
}
