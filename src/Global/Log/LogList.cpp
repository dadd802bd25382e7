/*
 * Builds the log page in the constructor and fills it from log_'s logged signal once the layer has
 * entered the tree. Each report goes through add_entry, which finds or makes the module's toggle,
 * puts a label at the top of entries_ and records that label with its module in modules_. The
 * toggles call filter, which walks modules_ to show or hide labels. entries_ and modules_ must
 * hold the same labels, so clear empties both, while the toggles stay with their state.
 */
#include "Global/Log/LogList.h"

#include "Global/Log/Log.h"
#include "Global/Log/LogModuleColor.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlowContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"

#include <fmt/format.h>

namespace {

constexpr double WIDTH = 900;
constexpr double MARGIN = 32;
// The story debugger's width and its margins.
constexpr double RIGHT_GAP = 900 + 3 * MARGIN;

} // namespace

LogList::LogList(Log& log) : eng::CanvasLayer("LogList", LAYER), log_(log) {
    auto* panel = create_child<eng::PanelContainer>("Panel");
    panel->set_theme_type_variation("PanelContainer");
    // The lower half, left of the story debugger's column on the right.
    panel->set_anchor(eng::Control::LEFT, 1);
    panel->set_anchor(eng::Control::RIGHT, 1);
    panel->set_anchor(eng::Control::TOP, 0.5);
    panel->set_anchor(eng::Control::BOTTOM, 1);
    // Both sides are anchored to the right edge, so the offsets count back from it: RIGHT_GAP is
    // 900 + 3 * 32 = 996, and the panel runs from 1896 to 996 left of that edge.
    panel->set_offset(eng::Control::LEFT, -RIGHT_GAP - WIDTH);
    panel->set_offset(eng::Control::RIGHT, -RIGHT_GAP);
    panel->set_offset(eng::Control::BOTTOM, -MARGIN);
    panel->set_mouse_filter(eng::Control::MouseFilter::STOP);
    auto* column = panel->create_child<eng::BoxContainer>("Column", true);
    auto* top = column->create_child<eng::BoxContainer>("Top", false);
    auto* title = top->create_child<eng::Label>("Title", "Log");
    title->set_theme_type_variation("Heading");
    title->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    auto* clear_button = top->create_child<eng::Button>("Clear", "Clear");
    clear_button->set_focus_mode(eng::Control::FocusMode::NONE);
    clear_button->pressed.connect([this] { clear(); });
    filters_ = column->create_child<eng::FlowContainer>("Filters");
    auto* scroll = column->create_child<eng::ScrollContainer>("Scroll");
    scroll->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    entries_ = scroll->create_child<eng::BoxContainer>("Entries", true);
    entries_->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    set_visible(false);
}

void LogList::on_enter_tree() {
    eng::CanvasLayer::on_enter_tree();
    set_process_input(true);
    connect(log_.logged,
            [this](const std::string& module, const std::string& signal_name, const eng::Array& arguments,
                   const eng::Variant&) { add_entry(module, signal_name, arguments); });
}

void LogList::on_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("open_log"))
        return;
    // Reports are still added while the page is hidden, so opening it shows those as well.
    set_visible(!is_visible());
    event.set_handled();
}

// A toggle is found by its text alone, so that text must stay the bare module name. Null means the
// module has not reported yet.
eng::Button* LogList::get_filter(const std::string& module) const {
    for (eng::Node* child : filters_->get_children())
        if (auto* button = dynamic_cast<eng::Button*>(child); button && button->get_text() == module)
            return button;
    return nullptr;
}

void LogList::add_entry(const std::string& module, const std::string& signal_name,
                        const eng::Array& arguments) {
    eng::Button* toggle = get_filter(module);
    if (!toggle) {
        toggle = filters_->create_child<eng::Button>("Filter", module);
        toggle->set_toggle_mode(true);
        toggle->set_pressed_no_signal(true);
        toggle->set_focus_mode(eng::Control::FocusMode::NONE);
        // module is captured by copy, since the parameter is a reference that the toggle outlives.
        toggle->toggled.connect([this, module](bool on) { filter(module, on); });
    }
    // With count_ at 7, module Save, signal done and arguments 1 and 2, the label reads "  7
    // Save.done(1, 2)". From 1000 on the index simply takes more room.
    std::string args;
    for (const eng::Variant& a : arguments)
        args += (args.empty() ? "" : ", ") + a.to_string();
    // The index column is as wide as "000".
    auto* entry = entries_->create_child<eng::Label>(
        "Entry", fmt::format("{:>3} {}.{}({})", count_++, module, signal_name, args));
    modules_.emplace_back(entry, module);
    entry->set_modulate(LogModuleColor::of(module));
    // An entry that comes while its module is switched off is added hidden, and appears when the
    // toggle goes on again.
    entry->set_visible(toggle->is_pressed());
    // New children are added at the end; moving each to index 0 gives the newest-first order that
    // get_shown and get_entry count on.
    entries_->move_child(entry, 0);
}

void LogList::filter(const std::string& module, bool on) {
    for (const auto& [entry, of] : modules_)
        if (of == module)
            entry->set_visible(on);
}

// The children are read afresh on each round because removing one changes the list. modules_ goes
// too, so that filter touches no label that has left the page, and numbering restarts at 0.
void LogList::clear() {
    while (!entries_->get_children().empty())
        entries_->remove_child(entries_->get_children().back());
    modules_.clear();
    count_ = 0;
}

std::vector<std::string> LogList::get_shown() const {
    std::vector<std::string> out;
    for (eng::Node* child : entries_->get_children())
        if (auto* entry = dynamic_cast<eng::Label*>(child); entry && entry->is_visible())
            out.push_back(entry->get_text());
    return out;
}

// Counts hidden entries too, unlike get_shown; an index past the end gives null.
eng::Label* LogList::get_entry(size_t from_top) const {
    const auto& children = entries_->get_children();
    return from_top < children.size() ? dynamic_cast<eng::Label*>(children[from_top]) : nullptr;
}
