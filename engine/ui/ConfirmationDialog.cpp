/*
 * Builds a column of title, wrapped text and a row of buttons, and turns presses into signals.
 * Both outcomes call close() before they emit, so a handler runs after the closing and not in the
 * middle of it.
 */
#include "engine/ui/ConfirmationDialog.h"

#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace eng {

ConfirmationDialog::ConfirmationDialog() : ConfirmationDialog("ConfirmationDialog") {}

ConfirmationDialog::ConfirmationDialog(std::string name) : Popup(std::move(name)) {
    // With an empty variation, theme lookups fall back to the class name.
    set_theme_type_variation("");
    set_modal(true);
    auto* column = create_child<BoxContainer>("Column", true);
    title_ = column->create_child<Label>("Title");
    title_->set_theme_type_variation("DialogTitle");
    text_ = column->create_child<Label>("Text");
    text_->set_autowrap(true);
    // Gives the wrapped text a width of at least 720 to break its lines in, and leaves the height
    // to the label.
    text_->set_custom_minimum_size({720, 0});
    auto* row = column->create_child<BoxContainer>("Buttons", false);
    row->set_alignment(BoxContainer::Alignment::END);
    cancel_ = row->create_child<Button>("Cancel", "Cancel");
    ok_ = row->create_child<Button>("OK", "OK");
    cancel_->set_custom_minimum_size({200, 0});
    ok_->set_custom_minimum_size({200, 0});
    connect(ok_->pressed, [this] {
        close();
        confirmed.emit();
    });
    // Goes through the virtual cancel(), so the button and a direct call end the same way.
    connect(cancel_->pressed, [this] { cancel(); });
}

void ConfirmationDialog::set_title(std::string title) {
    title_->set_text(std::move(title));
}

void ConfirmationDialog::set_text(std::string text) {
    text_->set_text(std::move(text));
}

void ConfirmationDialog::cancel() {
    close();
    canceled.emit();
}

void ConfirmationDialog::on_visibility_changed() {
    Popup::on_visibility_changed();
    // The base class handles the change first; focus is then taken only on showing, not on hiding.
    if (is_visible())
        ok_->grab_focus();
}

} // namespace eng
