#include "Global/Notifier/Notifier.h"

#include "Global/Notifier/MessagePanel.h"

#include <algorithm>

using namespace eng;

Notifier::Notifier() : Node("Notifier") {
    Node* layer = create_child<Node>("Layer");
    Node* margin = layer->create_child<Node>("Margin");
    column_ = margin->create_child<Node>("Column");
    // Messages stay over every screen, also while the game is paused.
    set_process_mode(ProcessMode::ALWAYS);
}

// The panels go while dict_ still exists: their leaving erases them from it.
Notifier::~Notifier() {
    while (Node* child = get_child(0))
        remove_child(child);
}

void Notifier::bind_methods(MethodTable& t) {
    t.bind<&Notifier::new_message>("new_message");
}

void Notifier::new_message(const std::string& msg, bool persistent) {
    if (MessagePanel* shown = get_panel(msg)) {
        shown->reset();
        return;
    }
    auto panel = std::make_unique<MessagePanel>();
    panel->persistent = persistent;
    panel->set_text(msg);
    MessagePanel* added = column_->add_child(std::move(panel));
    connect(
        added->tree_exiting, [this, msg] { forget(msg); }, true);
    dict_.emplace_back(msg, WeakPtr<MessagePanel>(added));
    if (dict_.size() >= MAX_MESSAGES) {
        // The oldest goes without its slide-out.
        std::string oldest = dict_.front().first;
        if (MessagePanel* panel = dict_.front().second.get())
            column_->remove_child(panel);
        forget(oldest);
    }
    texts_changed.emit();
}

void Notifier::forget(const std::string& msg) {
    if (std::erase_if(dict_, [&](const auto& entry) { return entry.first == msg; }) > 0)
        texts_changed.emit();
}

std::vector<std::string> Notifier::get_texts() const {
    std::vector<std::string> out;
    out.reserve(dict_.size());
    for (const auto& [text, panel] : dict_)
        out.push_back(text);
    return out;
}

MessagePanel* Notifier::get_panel(const std::string& msg) const {
    for (const auto& [text, panel] : dict_)
        if (text == msg)
            return panel.get();
    return nullptr;
}
