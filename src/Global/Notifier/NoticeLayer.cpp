#include "Global/Notifier/NoticeLayer.h"

#include "Global/Notifier/MessagePanel.h"
#include "Global/Notifier/Notifier.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/ConfirmationDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"

using namespace eng;

NoticeLayer::NoticeLayer(const Notifier& notifier) : CanvasLayer("NoticeLayer", LAYER), notifier_(notifier) {
    // The top left, where the notifier's panels slide in from: clear of the centred menus and boxes.
    column_ = create_child<BoxContainer>("Notices", true);
    column_->set_offset(Control::LEFT, MARGIN);
    column_->set_offset(Control::RIGHT, MARGIN + MessagePanel::WIDTH);
    column_->set_offset(Control::TOP, MARGIN);
    column_->set_mouse_filter(Control::MouseFilter::IGNORE);
    dialog_ = create_child<ConfirmationDialog>("Question");
    connect(dialog_->confirmed, [this] {
        if (std::function<void()> ok = std::move(on_ok_))
            ok();
    });
    connect(dialog_->canceled, [this] { on_ok_ = nullptr; });
    // The messages stay in step with the notifier also while the game is paused.
    set_process_mode(ProcessMode::ALWAYS);
    set_process(true);
}

void NoticeLayer::ask(const std::string& title, const std::string& text, std::function<void()> on_ok) {
    on_ok_ = std::move(on_ok);
    dialog_->set_title(title);
    dialog_->set_text(text);
    dialog_->popup_centered();
}

void NoticeLayer::on_process(double) {
    std::vector<std::string> texts = notifier_.get_texts();
    if (texts == shown_)
        return;
    while (Node* old = column_->get_child(0))
        column_->remove_child(old);
    for (const std::string& text : texts) {
        auto* panel = column_->create_child<PanelContainer>("Notice");
        panel->set_mouse_filter(Control::MouseFilter::IGNORE);
        auto* label = panel->create_child<Label>("Text");
        label->set_auto_translate(false);
        label->set_autowrap(true);
        label->set_text(text);
        label->set_mouse_filter(Control::MouseFilter::IGNORE);
    }
    shown_ = std::move(texts);
}
