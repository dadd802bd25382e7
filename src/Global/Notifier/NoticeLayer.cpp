/*
 * Holds one pending callback, on_ok_, from ask until the dialog is answered: confirming runs it,
 * cancelling drops it. The message texts are read from the notifier's column, so none are stored
 * here.
 */
#include "Global/Notifier/NoticeLayer.h"

#include "Global/Notifier/MessagePanel.h"
#include "Global/Notifier/Notifier.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/ConfirmationDialog.h"

NoticeLayer::NoticeLayer(Notifier& notifier) : eng::CanvasLayer("NoticeLayer", LAYER), notifier_(notifier) {
    dialog_ = create_child<eng::ConfirmationDialog>("Question");
    connect(dialog_->confirmed, [this] {
        // Moved out before the call, so that a callback which asks a further question can store
        // the next one without replacing the function that is running.
        if (std::function<void()> ok = std::move(on_ok_))
            ok();
    });
    connect(dialog_->canceled, [this] { on_ok_ = nullptr; });
    // A question is answered also while the game is paused behind it.
    set_process_mode(ProcessMode::ALWAYS);
}

std::vector<std::string> NoticeLayer::get_shown() const {
    std::vector<std::string> out;
    for (eng::Node* node : notifier_.get_column()->get_children())
        if (const auto* panel = dynamic_cast<const MessagePanel*>(node))
            out.push_back(panel->get_text());
    return out;
}

void NoticeLayer::ask(const std::string& title, const std::string& text, std::function<void()> on_ok) {
    on_ok_ = std::move(on_ok);
    dialog_->set_title(title);
    dialog_->set_text(text);
    dialog_->popup_centered();
}
