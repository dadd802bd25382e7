/*
 * Keeps messages in dict_, in order of arrival, beside their panels in column_. new_message resets
 * the panel that already shows the text, or adds a new one and evicts another at the limit. A
 * panel leaving the tree calls forget, which drops its entry and announces the change. Hints share
 * the one HintPanel, whose signals are passed on.
 */
#include "Global/Notifier/Notifier.h"

#include "Global/Notifier/HintPanel.h"
#include "Global/Notifier/MessagePanel.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/MarginContainer.h"

#include <algorithm>

using namespace eng;

Notifier::Notifier() : Node("Notifier") {
    layer_ = create_child<CanvasLayer>("Layer", LAYER);
    auto* margin = layer_->create_child<MarginContainer>("Margin");
    margin->set_theme_type_variation("MessageMargins");
    margin->set_anchor(Control::BOTTOM, 1);
    margin->set_offset(Control::RIGHT, MessagePanel::WIDTH);
    margin->set_mouse_filter(Control::MouseFilter::IGNORE);
    column_ = margin->create_child<BoxContainer>("Column", true);
    column_->set_mouse_filter(Control::MouseFilter::IGNORE);
    hint_ = layer_->create_child<HintPanel>();
    connect(hint_->shown, [this] { hint_about_to_show.emit(hint_->get_text()); });
    connect(hint_->dismissed, [this] { hint_dismissed.emit(); });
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
    t.bind<&Notifier::new_hint>("new_hint");
}

void Notifier::new_message(const std::string& msg, bool persistent) {
    if (MessagePanel* shown = get_panel(msg)) {
        shown->reset();
        return;
    }
    auto panel = std::make_unique<MessagePanel>();
    panel->persistent = persistent;
    panel->set_text(msg);
    // Set up before add_child, because the panel's on_ready reads persistent and emits sliding_in.
    connect(panel->sliding_in, [this, msg] { message_sliding_in.emit(msg); });
    MessagePanel* added = column_->add_child(std::move(panel));
    connect(
        added->tree_exiting, [this, msg] { forget(msg); }, true);
    dict_.emplace_back(msg, WeakPtr<MessagePanel>(added));
    // The count includes the message just added: with seven held, the eighth makes one go and
    // seven remain.
    if (dict_.size() >= MAX_MESSAGES) {
        // It goes without its slide-out.
        const auto& [text, going] = dict_[eviction_index()];
        // Copied because text refers into dict_, and removing the panel can erase that very entry
        // through forget.
        const std::string evicted = text;
        if (MessagePanel* panel = going.get())
            column_->remove_child(panel);
        // Covers an entry whose panel is already gone; if the removal has dropped the entry, this
        // does nothing.
        forget(evicted);
    }
    texts_changed.emit();
}

// With persistent messages at 0 and 1 and ordinary ones at 2 and 3, the result is 2. An entry
// whose panel is gone counts as ordinary.
size_t Notifier::eviction_index() const {
    for (size_t i = 0; i < dict_.size(); ++i)
        if (const MessagePanel* panel = dict_[i].second.get(); !panel || !panel->persistent)
            return i;
    return 0;
}

void Notifier::new_hint(const std::string& msg, bool persistent) {
    // A hint already fading out is not showing, so the same text then gets a full new show.
    if (hint_->is_showing() && hint_->get_text() == msg) {
        hint_->reset_timer();
        return;
    }
    // Both come before show, which reads persistent and emits shown, whose handler reads the text.
    hint_->persistent = persistent;
    hint_->set_text(msg);
    hint_->show();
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
