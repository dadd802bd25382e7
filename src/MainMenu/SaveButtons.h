#pragma once

#include "engine/core/Error.h"
#include "engine/ui/BoxContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Button;
class ConfirmationDialog;
class Image;
} // namespace eng
class Save;
class ScreenHost;

// Delete, Load and Overwrite for one save file (fn), each shown by its flag. Delete and Overwrite
// ask first; Overwrite writes the new save beside the old one and replaces it in one step, so a failed
// write keeps the old save. A damaged file is overwritten only after a question that says so.
class SaveButtons : public eng::BoxContainer {
    ENG_CLASS(SaveButtons, eng::BoxContainer)
public:
    using Picture = std::function<std::shared_ptr<const eng::Image>()>;

    // picture: the menu's screenshot (nullptr where none was ever taken).
    SaveButtons(Save& save, ScreenHost* host, Picture picture);

    void set_fn(std::string fn, bool damaged);
    const std::string& get_fn() const { return fn; }
    void update_buttons();

    void ask_delete();
    void load();
    void ask_overwrite();
    // What the confirmations do.
    eng::Error delete_save();
    eng::Error overwrite();
    eng::ConfirmationDialog* get_dialog() const { return dialog_; }

    std::string fn;
    bool can_remove = true;
    bool can_load = true;
    bool can_overwrite = true;

    eng::Signal<> acted;

private:
    void ask(const std::string& question, std::function<void()> yes);

    Save& save_;
    ScreenHost* host_;
    Picture picture_;
    bool damaged_ = false;
    eng::Button* delete_;
    eng::Button* load_;
    eng::Button* overwrite_;
    eng::ConfirmationDialog* dialog_ = nullptr;
};
