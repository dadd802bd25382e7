#pragma once

#include "engine/ui/PanelContainer.h"

#include <memory>
#include <string>

namespace eng {
class Tween;
}
class Save;
class SaveButtons;
class SaveInfo;
class ScreenHost;

// The load page's details of one save: the details view and its Delete and Load buttons (no
// Overwrite: the main menu has no picture of a game to store). Hidden when it enters the tree; select
// shows it once the details are read; unselect and close fade it out, and a deleted save closes it.
class SaveInfoPanel : public eng::PanelContainer {
    ENG_CLASS(SaveInfoPanel, eng::PanelContainer)
public:
    static constexpr double FADE_SECONDS = 0.25;

    SaveInfoPanel(Save& save, ScreenHost* host);

    void select(const std::string& fn);
    void unselect();
    void close();
    SaveInfo* get_info() const { return info_; }
    SaveButtons* get_buttons() const { return buttons_; }
    // Shown, or fading in.
    bool is_selected() const { return selected_; }

protected:
    void on_enter_tree() override;

private:
    void fade(bool in);

    SaveInfo* info_;
    SaveButtons* buttons_;
    bool selected_ = false;
    std::shared_ptr<eng::Tween> tween_;
};
