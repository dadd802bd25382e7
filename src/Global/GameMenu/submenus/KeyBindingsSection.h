#pragma once

#include "Global/GameSettings/KeyBindings.h"
#include "engine/ui/BoxContainer.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Button;
class InputEvent;
class Label;
class TranslationServer;
} // namespace eng

// The settings page's key bindings: a row per action with a button per binding and one to add a
// binding. Pressing a binding's button waits for the next key, mouse button, wheel turn, pad button or
// stick push and binds it in that place (Escape or a left click cancels; a modifier key alone binds on
// its release, so Shift+Tab can be pressed). The line above the rows says what a change did to another
// action; a binding two actions of a group share is marked. "Restore Defaults" brings every action back.
class KeyBindingsSection : public eng::BoxContainer {
    ENG_CLASS(KeyBindingsSection, eng::BoxContainer)
public:
    explicit KeyBindingsSection(KeyBindings& bindings);

    // The rows again from the bindings, the focus kept on the same place.
    void refresh();
    // Waits for the press that binds the action's slot (slot == its number of bindings: a new one).
    void capture(const std::string& action, size_t slot);
    void cancel_capture();
    bool is_capturing() const { return capture_button_ != nullptr; }
    // What the status line says now.
    const std::string& get_status() const { return status_; }
    // The button of an action's slot (the add button at the number of its bindings); nullptr when none.
    eng::Button* get_slot_button(const std::string& action, size_t slot) const;
    eng::Button* get_restore_button() const { return restore_; }
    // The buttons row by row (Restore Defaults first) for the page's up and down.
    std::vector<std::vector<eng::Control*>> get_focus_rows() const;

    // The rows were built again (new buttons).
    eng::Signal<> rows_built;

    // A binding as the player reads it ("Shift+Tab", "Right Click", "Pad A").
    static std::string binding_label(const KeyBindings::Binding& binding, const eng::TranslationServer* tr);

protected:
    void on_ready() override;

private:
    void on_capture_input(eng::InputEvent& event);
    void finish(const KeyBindings::Binding& binding);
    std::string tr(const std::string& key) const;
    std::string action_label(const std::string& action) const;
    void set_status(std::string text);

    KeyBindings& bindings_;
    eng::Label* status_label_;
    eng::Button* restore_;
    eng::BoxContainer* rows_ = nullptr;
    // Each action's buttons by slot, the add button last.
    std::map<std::string, std::vector<eng::Button*>> slots_;
    // The actions in the rows' order.
    std::vector<std::string> actions_;
    std::string status_;
    // The slot waiting for a press, and its button.
    std::string capture_action_;
    size_t capture_slot_ = 0;
    eng::Button* capture_button_ = nullptr;
    // What the waiting button showed before, put back when the wait is cancelled.
    std::string capture_text_, capture_type_;
    // A modifier key pressed while waiting: bound alone when it is let go with nothing pressed between.
    std::string held_modifier_;
    // The other action of the last change, marked in its row.
    std::string marked_action_;
};
