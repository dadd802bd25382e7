/*
 * Fills the confirm layout with a text whose clicked links pass a scheme check before the system
 * opens them, and ties Yes to a flush followed by the quit.
 */
#include "Global/GameMenu/submenus/QuitMenu.h"

#include "Global/GameMenu/submenus/ConfirmPage.h"
#include "Global/GameSettings/GameSettings.h"
#include "Global/RichTextLabelTr.h"
#include "engine/core/SceneTree.h"
#include "engine/os/Shell.h"
#include "engine/ui/Button.h"

QuitMenu::QuitMenu(GameSettings* settings) : Control("QuitMenu"), settings_(settings) {
    auto* info = ConfirmPage::build(*this, "GameMenu-QuitConfirm", "QUIT_INFO", settings);
    connect(info->meta_clicked, [](const std::string& url) { open_link(url); });
    connect(ConfirmPage::yes_button(*this)->pressed, [this] { yes(); });
}

bool QuitMenu::open_link(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return false;
    return eng::Shell::open_link(url) == eng::OK;
}

void QuitMenu::yes() {
    // The flush comes before the quit, so a pending change is handed over while the tree still
    // runs.
    if (settings_)
        settings_->flush();
    if (is_inside_tree())
        get_tree()->quit();
}
