/*
 * Keeps a list of content mistakes, one for each file, and shows the front one in a panel with its
 * buttons. The constructor builds the controls once; show_error, clear_file and ignore_shown
 * change entries_ and then call refresh, which writes the location, line and count labels and
 * decides whether the layer is visible. Reload only emits reload_requested and leaves the list as
 * it is.
 */
#include "Main/ErrorOverlay.h"

#include "Global/EditorLauncher.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr double WIDTH = 1400;
constexpr double MARGIN = 48;

} // namespace

ErrorOverlay::ErrorOverlay() : eng::CanvasLayer("ErrorOverlay", LAYER) {
    auto* panel = create_child<eng::PanelContainer>("Panel");
    panel->set_theme_type_variation("PanelContainer");
    // In the top left corner, as tall as its text, so the story stays in view below it and the
    // notices in the top right corner beside it.
    panel->set_offset(eng::Control::LEFT, MARGIN);
    // Offsets are edges, not sizes: the right one is 48 + 1400 = 1448, and the equal top and
    // bottom leave the height to the content.
    panel->set_offset(eng::Control::RIGHT, MARGIN + WIDTH);
    panel->set_offset(eng::Control::TOP, MARGIN);
    panel->set_offset(eng::Control::BOTTOM, MARGIN);
    // Clicks on the panel stop here instead of reaching the story under it.
    panel->set_mouse_filter(eng::Control::MouseFilter::STOP);
    panel_ = panel;
    auto* column = panel->create_child<eng::BoxContainer>("Column", true);
    auto* title = column->create_child<eng::Label>("Title", "Story error");
    title->set_theme_type_variation("Heading");
    title->set_auto_translate(true);
    location_ = column->create_child<eng::Label>("Location");
    location_->set_autowrap(true);
    line_text_ = column->create_child<eng::Label>("LineText");
    line_text_->set_theme_type_variation("Caption");
    line_text_->set_font_size(30);
    line_text_->set_autowrap(true);
    more_ = column->create_child<eng::Label>("More");
    more_->set_theme_type_variation("Caption");
    auto* row = column->create_child<eng::BoxContainer>("Buttons", false);
    row->set_alignment(eng::BoxContainer::Alignment::END);
    // add_button puts its buttons into buttons_, so this is set before the first call.
    buttons_ = row;
    add_button("Reload", "Reload")->pressed.connect([this] { reload_requested.emit(); });
    add_button("Ignore", "Ignore")->pressed.connect([this] { ignore_shown(); });
    add_button("OpenInEditor", "Open in editor")->pressed.connect([this] {
        if (!entries_.empty())
            EditorLauncher::open(entries_.front().file, entries_.front().line);
    });
    // Nothing is listed yet, so this hides the layer.
    refresh();
}

eng::Button* ErrorOverlay::add_button(const char* name, const char* text) {
    auto* b = buttons_->create_child<eng::Button>(name, text);
    // Keys and the gamepad stay with the game below.
    b->set_focus_mode(eng::Control::FocusMode::NONE);
    b->set_auto_translate(true);
    return b;
}

eng::Button* ErrorOverlay::get_button(const std::string& name) const {
    return buttons_->get_node_as<eng::Button>(name);
}

// A new mistake takes the place of the old one of its file and keeps its position: with a and b
// listed, a new one for a stays in front, and one for c goes last.
void ErrorOverlay::show_error(Entry entry) {
    auto same_file =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == entry.file; });
    if (same_file != entries_.end())
        *same_file = std::move(entry);
    else
        entries_.push_back(std::move(entry));
    refresh();
}

void ErrorOverlay::clear_file(const std::string& file) {
    std::erase_if(entries_, [&](const Entry& e) { return e.file == file; });
    refresh();
}

// Drops only the front entry, so the next file's mistake comes up, if there is one.
void ErrorOverlay::ignore_shown() {
    if (!entries_.empty())
        entries_.erase(entries_.begin());
    refresh();
}

std::string ErrorOverlay::get_location_text() const {
    return location_->get_text();
}

std::string ErrorOverlay::get_line_text() const {
    return line_text_->get_text();
}

void ErrorOverlay::refresh() {
    set_visible(!entries_.empty());
    // The labels are emptied as well as hidden because get_location_text and get_line_text read
    // them back.
    if (entries_.empty()) {
        location_->set_text("");
        line_text_->set_text("");
        more_->set_text("");
        return;
    }
    const Entry& shown = entries_.front();
    location_->set_text(shown.line > 0 ? fmt::format("{}:{}: {}", shown.file, shown.line, shown.message)
                                       : fmt::format("{}: {}", shown.file, shown.message));
    // As an editor shows it: the line's number in the margin.
    line_text_->set_text(shown.text.empty() ? std::string() : fmt::format("{} │ {}", shown.line, shown.text));
    line_text_->set_visible(!shown.text.empty());
    // Three entries give "+2 more", as the one shown is not counted.
    more_->set_text(entries_.size() > 1 ? fmt::format("+{} more", entries_.size() - 1) : std::string());
    more_->set_visible(entries_.size() > 1);
}
