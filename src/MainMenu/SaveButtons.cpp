/*
 * Offers the actions on a single save file and guards the destructive ones with a question. The
 * owner names the file through set_fn, which also refreshes the buttons. Delete and Overwrite go
 * through ask, which runs the real work only on OK; the work then emits acted, so the owner can
 * react. One confirmation is current at a time, held in dialog_.
 */
#include "MainMenu/SaveButtons.h"

#include "Global/SaveManager/SaveManager.h"
#include "Global/ScreenHost.h"
#include "engine/gfx/Image.h"
#include "engine/io/IniFile.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ConfirmationDialog.h"
#include "engine/ui/Gui.h"

SaveButtons::SaveButtons(Save& save, ScreenHost* host, Picture picture)
    : BoxContainer("SaveButtons", false), save_(save), host_(host), picture_(std::move(picture)) {
    auto button = [this](const char* name, const char* text) {
        auto* b = create_child<eng::Button>(name, text);
        b->set_auto_translate(true);
        b->set_focus_mode(FocusMode::ALL);
        return b;
    };
    delete_ = button("Delete", "GameMenu-Delete");
    load_ = button("Load", "Load");
    overwrite_ = button("Overwrite", "GameMenu-Overwrite");
    connect(delete_->pressed, [this] { ask_delete(); });
    connect(load_->pressed, [this] { load(); });
    connect(overwrite_->pressed, [this] { ask_overwrite(); });
}

void SaveButtons::set_fn(std::string file, bool damaged) {
    fn = std::move(file);
    damaged_ = damaged;
    update_buttons();
}

void SaveButtons::update_buttons() {
    delete_->set_visible(can_remove);
    load_->set_visible(can_load);
    // Overwriting needs the picture of the game; outside the game menu there may be none.
    overwrite_->set_visible(can_overwrite && picture_ && picture_());
    // A damaged file keeps its Load button in view, but disabled.
    load_->set_disabled(damaged_);
}

// A new question replaces one still open. The question doubles as its translation key and is shown
// as it is when no translations are at hand.
void SaveButtons::ask(const std::string& question, std::function<void()> yes) {
    if (dialog_)
        dialog_->queue_free();
    dialog_ = create_child<eng::ConfirmationDialog>("Confirm");
    const eng::TranslationServer* translations = get_gui() ? get_gui()->get_translations() : nullptr;
    dialog_->set_text(translations ? translations->tr(question) : question);
    // The closures hold their own dialog, since dialog_ may point to a newer one by the time they
    // run.
    eng::ConfirmationDialog* dialog = dialog_;
    dialog->connect(dialog->get_ok_button()->pressed, [dialog, yes = std::move(yes)] {
        yes();
        // The dialog may have closed itself on its OK already.
        if (dialog->is_open())
            dialog->close();
    });
    dialog->connect(dialog->visibility_changed, [this, dialog] {
        // Covers OK and cancel alike. A dialog already replaced fails the comparison, so it cannot
        // clear its successor's pointer.
        if (!dialog->is_visible() && dialog_ == dialog) {
            dialog_ = nullptr;
            dialog->queue_free();
        }
    });
    dialog_->popup_centered();
}

void SaveButtons::ask_delete() {
    ask("Delete existing saved game?", [this] { delete_save(); });
}

void SaveButtons::ask_overwrite() {
    ask(damaged_ ? "Overwrite damaged saved game?" : "Overwrite existing saved game?",
        [this] { overwrite(); });
}

void SaveButtons::load() {
    // Checked here too, because load can be called without the button.
    if (host_ && !damaged_)
        host_->load_save(fn);
}

eng::Error SaveButtons::delete_save() {
    const eng::Error err = save_.delete_save(fn);
    // Emitted after a failure as well; only the returned error tells the two apart.
    acted.emit();
    return err;
}

eng::Error SaveButtons::overwrite() {
    // Without a picture source or a screenshot, save gets nullptr for the picture. Otherwise it
    // borrows the scaled copy, which is owned here until the call returns.
    std::shared_ptr<const eng::Image> shot = picture_ ? picture_() : nullptr;
    std::shared_ptr<eng::Image> small =
        shot ? shot->resized_lanczos(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT) : nullptr;
    eng::IniFile file = save_.new_save();
    // Written beside the old file and renamed over it: a failed write leaves the old save.
    const eng::Error err = save_.save(fn, small.get(), file);
    acted.emit();
    return err;
}
