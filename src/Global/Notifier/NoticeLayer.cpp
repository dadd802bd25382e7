#include "Global/Notifier/NoticeLayer.h"

#include "Global/Notifier/Notifier.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/ConfirmationDialog.h"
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
    dialog_ = create_child<eng::ConfirmationDialog>("Question");
    connect(dialog_->confirmed, [this] {
        if (std::function<void()> ok = std::move(on_ok_))
            ok();
    });
    connect(dialog_->canceled, [this] { on_ok_ = nullptr; });
    // A question is answered also while the game is paused behind it.
    set_process_mode(ProcessMode::ALWAYS);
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

void NoticeLayer::ask(const std::string& title, const std::string& text, std::function<void()> on_ok) {
    on_ok_ = std::move(on_ok);
    dialog_->set_title(title);
    dialog_->set_text(text);
    dialog_->popup_centered();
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
        label->set_auto_translate(false);
        label->set_autowrap(true);
        label->set_horizontal_alignment(eng::Label::HAlign::CENTER);
    }
    column_->set_visible(!texts.empty());
}
