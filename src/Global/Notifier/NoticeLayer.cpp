#include "Global/Notifier/NoticeLayer.h"

#include "Global/Notifier/Notifier.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

namespace {

constexpr double WIDTH = 1000;
constexpr double MARGIN = 48;

} // namespace

NoticeLayer::NoticeLayer(Notifier& notifier) : eng::CanvasLayer("NoticeLayer", LAYER), notifier_(notifier) {
    auto* column = create_child<eng::BoxContainer>("Column", true);
    column->set_anchor(eng::Control::LEFT, 1);
    column->set_anchor(eng::Control::RIGHT, 1);
    column->set_offset(eng::Control::LEFT, -WIDTH - MARGIN);
    column->set_offset(eng::Control::RIGHT, -MARGIN);
    column->set_offset(eng::Control::TOP, MARGIN);
    column->set_offset(eng::Control::BOTTOM, MARGIN);
    // Messages tell; they take no clicks from the screen below.
    column->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
    column_ = column;
    connect(notifier_.texts_changed, [this] { refresh(); });
    refresh();
}

std::vector<std::string> NoticeLayer::get_shown() const {
    std::vector<std::string> out;
    for (eng::Node* panel : column_->get_children())
        if (const auto* label = panel->get_node_as<eng::Label>("Text"))
            out.push_back(label->get_text());
    return out;
}

void NoticeLayer::refresh() {
    const std::vector<std::string> texts = notifier_.get_texts();
    if (texts == get_shown())
        return;
    while (!column_->get_children().empty())
        column_->remove_child(column_->get_children().back());
    for (const std::string& text : texts) {
        auto* panel = column_->create_child<eng::PanelContainer>("Notice");
        panel->set_theme_type_variation("PanelContainer");
        panel->set_mouse_filter(eng::Control::MouseFilter::IGNORE);
        auto* label = panel->create_child<eng::Label>("Text", text);
        label->set_autowrap(true);
        label->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    }
    set_visible(!texts.empty());
}
