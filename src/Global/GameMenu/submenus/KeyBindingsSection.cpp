/*
 * Shows one row of buttons for each action, a button for each binding plus one to add another, and
 * captures the next input to rebind a slot. A press on a button leads to capture, the button's own
 * gui_input then feeds on_capture_input, and finish passes the result to KeyBindings. When the
 * bindings change, their changed signal calls refresh, which throws the rows away and builds new
 * ones, so button pointers are good only until the next refresh. capture_button_ is the shared
 * state that tells whether a capture is running; it is null when none is.
 */
#include "Global/GameMenu/submenus/KeyBindingsSection.h"

#include "engine/input/InputEvent.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

#include <cctype>

namespace {

// The same minimum width for each action label lines the binding buttons up in columns.
constexpr double ACTION_WIDTH = 560;
// Colours the label of the other action a rebind touched, and the note on an action that has no
// binding.
constexpr eng::Color MARKED{1, 0.812, 0.451, 1};

using Binding = KeyBindings::Binding;

// The search goes on after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: an empty one matches at every position and the
// loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Pad buttons and sticks by what is printed on them.
std::string pad_name(const Binding& b) {
    // Names without an entry here are shown as they are.
    static const std::pair<const char*, const char*> NAMES[] = {{"a", "A"},
                                                                {"b", "B"},
                                                                {"x", "X"},
                                                                {"y", "Y"},
                                                                {"start", "Start"},
                                                                {"back", "Back"},
                                                                {"guide", "Guide"},
                                                                {"leftshoulder", "LB"},
                                                                {"rightshoulder", "RB"},
                                                                {"leftstick", "LS"},
                                                                {"rightstick", "RS"},
                                                                {"dpup", "D-pad ↑"},
                                                                {"dpdown", "D-pad ↓"},
                                                                {"dpleft", "D-pad ←"},
                                                                {"dpright", "D-pad →"},
                                                                {"lefttrigger", "LT"},
                                                                {"righttrigger", "RT"},
                                                                {"leftx", "LS ←→"},
                                                                {"lefty", "LS ↑↓"},
                                                                {"rightx", "RS ←→"},
                                                                {"righty", "RS ↑↓"}};
    std::string name = b.name;
    for (const auto& [id, shown] : NAMES)
        if (b.name == id)
            name = shown;
    // Axes go on to get a direction. "rightx" with a negative value has become "RS ←→", keeps its
    // first two letters and ends as "RS ←"; "lefty" with a positive value ends as "LS ↓". Triggers
    // have one direction only and stay "LT" or "RT".
    if (b.device != Binding::Device::GAMEPAD_AXIS)
        return name;
    const bool horizontal = b.name.ends_with('x');
    const bool triggers = b.name.ends_with("trigger");
    if (triggers)
        return name;
    // The sticks: up is the negative end of y.
    const char* arrow = horizontal ? (b.value > 0 ? "→" : "←") : (b.value > 0 ? "↓" : "↑");
    return name.substr(0, 2) + " " + arrow;
}

} // namespace

KeyBindingsSection::KeyBindingsSection(KeyBindings& bindings)
    : BoxContainer("KeyBindings", true), bindings_(bindings) {
    set_h_size_flags(SIZE_EXPAND_FILL);
    auto* heading = create_child<eng::Label>("Heading", "KeyBindings-title");
    heading->set_theme_type_variation("Heading");
    heading->set_auto_translate(true);
    auto* bar = create_child<eng::BoxContainer>("Bar", false);
    status_label_ = bar->create_child<eng::Label>("Status");
    status_label_->set_theme_type_variation("Caption");
    status_label_->set_autowrap(true);
    status_label_->set_h_size_flags(SIZE_EXPAND_FILL);
    restore_ = bar->create_child<eng::Button>("RestoreDefaults", "KeyBindings-restore");
    restore_->set_auto_translate(true);
    restore_->set_focus_mode(FocusMode::ALL);
    // A running capture is ended first, while its button still exists to take its old text back.
    // The status comes last because cancel_capture writes the hint into it.
    connect(restore_->pressed, [this] {
        cancel_capture();
        bindings_.restore_defaults();
        marked_action_.clear();
        set_status(tr("KeyBindings-restored"));
    });
    connect(bindings_.changed, [this] { refresh(); });
}

void KeyBindingsSection::on_ready() {
    BoxContainer::on_ready();
    set_status(tr("KeyBindings-hint"));
    refresh();
}

// Falls back to the key itself while there is no Gui or it has no translations.
std::string KeyBindingsSection::tr(const std::string& key) const {
    const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr;
    return translations ? translations->tr(key) : key;
}

std::string KeyBindingsSection::action_label(const std::string& action) const {
    return tr("Action-" + action);
}

void KeyBindingsSection::set_status(std::string text) {
    status_ = std::move(text);
    status_label_->set_text(status_);
}

// The local tr hides the member of the same name, so the label depends only on the translations
// passed in. Mouse buttons 1 to 3 have texts of their own; button 4 takes the general text with
// "{button}" replaced by "4".
std::string KeyBindingsSection::binding_label(const Binding& b, const eng::TranslationServer* translations) {
    auto tr = [translations](const std::string& key) { return translations ? translations->tr(key) : key; };
    switch (b.device) {
    case Binding::Device::KEY:
        return b.to_text().substr(4);
    case Binding::Device::MOUSE_BUTTON:
        if (b.value >= 1 && b.value <= 3)
            return tr("Binding-mouse-" + std::to_string(b.value));
        return replace_all(tr("Binding-mouse"), "{button}", std::to_string(b.value));
    case Binding::Device::WHEEL:
        // Joins the first five characters of the text and what follows the sixth with a hyphen, so
        // the separator between them is dropped from the translation key.
        return tr("Binding-" + b.to_text().substr(0, 5) + "-" + b.to_text().substr(6));
    case Binding::Device::GAMEPAD_BUTTON:
    case Binding::Device::GAMEPAD_AXIS:
        return replace_all(tr("Binding-pad"), "{button}", pad_name(b));
    }
    return b.to_text();
}

// Returns nullptr for an unknown action or a slot past the last button. The slot equal to the
// number of bindings is valid and gives the Add button.
eng::Button* KeyBindingsSection::get_slot_button(const std::string& action, size_t slot) const {
    auto it = slots_.find(action);
    return it == slots_.end() || slot >= it->second.size() ? nullptr : it->second[slot];
}

void KeyBindingsSection::refresh() {
    // Where the focus was, to put it back on the new buttons.
    std::string focused_action;
    size_t focused_slot = 0;
    for (const auto& [action, buttons] : slots_)
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->has_focus()) {
                focused_action = action;
                focused_slot = i;
            }
    // Cleared before the old rows are hidden: if hiding takes the focus from the waiting button,
    // its focus_exited handler finds no capture and does not write to it.
    capture_button_ = nullptr;
    held_modifier_.clear();
    slots_.clear();
    if (rows_) {
        rows_->hide();
        // A refresh can run inside a signal of one of these very buttons, from gui_input through
        // finish and rebind to changed. In the tree the old rows are therefore queued for deletion
        // rather than removed on the spot.
        if (is_inside_tree())
            rows_->queue_free();
        else
            remove_child(rows_);
    }
    rows_ = create_child<eng::BoxContainer>("Rows", true);
    const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr;
    const std::vector<std::string> actions = bindings_.get_actions();
    actions_ = actions;
    for (const std::string& action : actions) {
        auto* row = rows_->create_child<eng::BoxContainer>(action, false);
        auto* label = row->create_child<eng::Label>("Action", action_label(action));
        label->set_custom_minimum_size({ACTION_WIDTH, 0});
        label->set_vertical_alignment(eng::Label::VAlign::CENTER);
        if (action == marked_action_)
            label->set_modulate(MARKED);
        std::vector<eng::Button*>& buttons = slots_[action];
        const std::vector<Binding>& held = bindings_.get_bindings(action);
        // Runs one step past the bindings: with two of them, slots 0 and 1 show bindings and slot
        // 2 is the Add button. held[slot] must not be read for that last one, which is why the
        // tests on add come first.
        for (size_t slot = 0; slot <= held.size(); ++slot) {
            const bool add = slot == held.size();
            auto* button = row->create_child<eng::Button>(
                add ? "Add" : "Slot", add ? "+" : binding_label(held[slot], translations));
            button->set_focus_mode(FocusMode::ALL);
            // A binding is a conflict when another action of the same group holds it too; the same
            // input in different groups is not marked.
            bool shared = false;
            for (const std::string& other : actions)
                shared = shared || (!add && other != action && KeyBindings::same_group(action, other) &&
                                    std::count(bindings_.get_bindings(other).begin(),
                                               bindings_.get_bindings(other).end(), held[slot]) > 0);
            button->set_theme_type_variation(shared ? "BindingConflict" : "BindingButton");
            connect(button->pressed, [this, action, slot] { capture(action, slot); });
            connect(button->gui_input, [this, button](eng::InputEvent& event) {
                if (button == capture_button_)
                    on_capture_input(event);
            });
            // Moving the focus elsewhere gives up the capture. The comparison lets the other
            // buttons lose the focus without ending it.
            connect(button->focus_exited, [this, button] {
                if (button == capture_button_)
                    cancel_capture();
            });
            buttons.push_back(button);
        }
        if (held.empty()) {
            auto* none = row->create_child<eng::Label>("Unbound", "KeyBindings-unbound");
            none->set_auto_translate(true);
            none->set_vertical_alignment(eng::Label::VAlign::CENTER);
            none->set_modulate(MARKED);
        }
    }
    rows_built.emit();
    // Slots may have gone: if the focus was on slot 2 and only two buttons remain, it moves to
    // slot 1, the Add button. When no button had the focus, the action is empty, its new list in
    // slots_ is empty too, and 0 - 1 wraps to the largest size_t, so the lookup gives nullptr and
    // no focus is taken.
    if (eng::Button* again = get_slot_button(focused_action, focused_slot))
        again->grab_focus();
    else if (eng::Button* add = get_slot_button(focused_action, slots_[focused_action].size() - 1))
        add->grab_focus();
}

// Follows actions_ for the order on screen and because slots_ can also hold an entry for an empty
// action name. refresh fills both, so at finds each action. The pointers must be fetched again
// after the rows are rebuilt.
std::vector<std::vector<eng::Control*>> KeyBindingsSection::get_focus_rows() const {
    std::vector<std::vector<eng::Control*>> rows{{restore_}};
    for (const std::string& action : actions_) {
        const std::vector<eng::Button*>& buttons = slots_.at(action);
        rows.emplace_back(buttons.begin(), buttons.end());
    }
    return rows;
}

void KeyBindingsSection::capture(const std::string& action, size_t slot) {
    // Restores a button that is already waiting. Without this, capturing the same slot twice would
    // save the waiting prompt as its label.
    cancel_capture();
    eng::Button* button = get_slot_button(action, slot);
    if (!button)
        return;
    capture_action_ = action;
    capture_slot_ = slot;
    // Set before grab_focus, so the button losing the focus is not the one being captured and its
    // focus_exited cancels nothing.
    capture_button_ = button;
    capture_text_ = button->get_text();
    capture_type_ = button->get_theme_type();
    held_modifier_.clear();
    button->grab_focus();
    button->set_text(tr("KeyBindings-waiting"));
    button->set_theme_type_variation("BindingCapture");
    set_status(replace_all(tr("KeyBindings-press"), "{action}", action_label(action)));
}

// Does nothing without a capture, so callers need not check. The bindings stay as they are; only
// the button's look and the status go back.
void KeyBindingsSection::cancel_capture() {
    if (!capture_button_)
        return;
    capture_button_->set_text(capture_text_);
    capture_button_->set_theme_type_variation(capture_type_);
    capture_button_ = nullptr;
    set_status(tr("KeyBindings-hint"));
}

void KeyBindingsSection::on_capture_input(eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    if (event.get_kind() == Kind::MOUSE_MOTION || event.get_kind() == Kind::TEXT)
        return;
    // From here on the event is consumed even when it binds nothing, so releases and repeats do
    // not act on the menu during a capture.
    event.set_handled();
    if (event.get_kind() == Kind::KEY && !event.is_pressed()) {
        // A modifier pressed and let go with no other key between is bound by itself. Any other
        // release is ignored, including that of a key already down when the capture began.
        if (!held_modifier_.empty() && event.get_key() == held_modifier_) {
            Binding alone;
            alone.name = held_modifier_;
            finish(alone);
        }
        return;
    }
    // A key still held from opening the slot keeps repeating; its repeats must not become the
    // binding.
    if (event.is_echo())
        return;
    // Plain Escape cancels and so cannot be bound here; together with a modifier it passes on as a
    // normal key.
    if (event.get_kind() == Kind::KEY && event.get_key() == "Escape" && event.get_modifiers() == 0) {
        cancel_capture();
        return;
    }
    // The left button points and clicks the menus: it cancels rather than binds.
    if (event.get_kind() == Kind::MOUSE_BUTTON && event.get_button() == eng::InputEvent::LEFT) {
        // Only the press cancels. The release of the click that opened the slot is swallowed and
        // the capture goes on.
        if (event.is_pressed())
            cancel_capture();
        return;
    }
    if (event.get_kind() == Kind::KEY && Binding::is_modifier_key(event.get_key())) {
        // Waits to see whether another key follows to form a combination or the modifier is let
        // go. A second modifier replaces the first, so only the release of the latest one binds.
        held_modifier_ = event.get_key();
        return;
    }
    Binding binding;
    // An input that makes no binding leaves the capture waiting for the next one.
    if (Binding::from_event(event, binding))
        finish(binding);
}

void KeyBindingsSection::finish(const Binding& binding) {
    const std::string action = capture_action_;
    const size_t slot = capture_slot_;
    // Copied before rebind changes the list, so the message can still name the binding that was
    // replaced.
    const std::vector<Binding> before = bindings_.get_bindings(action);
    eng::Button* waiting = capture_button_;
    // Ends the capture before rebind, whose changed signal may rebuild the rows and move the
    // focus; cancel_capture then has nothing to undo.
    capture_button_ = nullptr;
    const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr;
    const KeyBindings::Result result = bindings_.rebind(action, slot, binding);
    std::string text;
    switch (result.outcome) {
    case KeyBindings::Outcome::CHANGED:
        text = tr("KeyBindings-changed");
        break;
    case KeyBindings::Outcome::UNCHANGED:
        text = tr("KeyBindings-unchanged");
        break;
    case KeyBindings::Outcome::SWAPPED:
        text = tr("KeyBindings-swapped");
        break;
    case KeyBindings::Outcome::MOVED:
        text = tr("KeyBindings-moved");
        break;
    case KeyBindings::Outcome::REFUSED:
        text = tr("KeyBindings-refused");
        break;
    }
    text = replace_all(text, "{action}", action_label(action));
    text = replace_all(text, "{binding}", binding_label(binding, translations));
    text = replace_all(text, "{other}", result.other.empty() ? std::string() : action_label(result.other));
    // The Add slot lies one past the old bindings, so there is no earlier binding to name.
    if (slot < before.size())
        text = replace_all(text, "{old}", binding_label(before[slot], translations));
    marked_action_ = result.other;
    set_status(std::move(text));
    // A change rebuilt the rows through changed; an unchanged or refused binding puts the old text back.
    if (result.outcome == KeyBindings::Outcome::UNCHANGED || result.outcome == KeyBindings::Outcome::REFUSED) {
        // This has to come before the refresh below, which replaces the rows and with them the
        // waiting button.
        waiting->set_text(capture_text_);
        waiting->set_theme_type_variation(capture_type_);
    }
    // The other action's row is marked once the rows know it.
    if (!marked_action_.empty())
        refresh();
}
