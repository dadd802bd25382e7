#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <array>
#include <memory>
#include <string>

class MapButtonMenuButtonMobile;
namespace eng {
class PanelContainer;
class Tween;
} // namespace eng

// The toolbox's menu: the playlet tracker and the two name dialogs, opened beside it in the HUD. It plays
// "open" as it shows, its entries arriving one after another, and it always leaves through "close" (its
// entries sliding out), whether closed by its button, a click outside it, cancel or a pick; then it goes. A
// click outside closes it and goes no further, as a popup's would.
class ToolboxMenu : public eng::Control {
    ENG_CLASS(ToolboxMenu, eng::Control)
public:
    static constexpr double OPEN_TIME = 0.3;
    static constexpr double CLOSE_TIME = 0.3;
    static constexpr std::array<const char*, 3> ENTRIES{"PlayletTracker", "ChangeMCName", "ChangeClubName"};

    explicit ToolboxMenu(const ScreenContext& context);

    // Shows the menu with its panel's top-left corner at the point (HUD space), playing "open".
    void open(eng::Vector2 at);
    void close();
    // What an entry does; the menu closes after it.
    void press(const std::string& node_name);

    eng::PanelContainer* get_panel() const { return panel_; }
    MapButtonMenuButtonMobile* get_entry(const std::string& node_name) const;
    // "open", "close" or "" when neither plays.
    const std::string& get_animation() const { return animation_; }
    bool is_closing() const { return animation_ == "close"; }

    eng::Signal<std::string> pressed;
    // The menu starts to leave (its button goes up then).
    eng::Signal<> hiding;

protected:
    void on_input(eng::InputEvent& event) override;

private:
    void open_tracker();
    void open_name_popup(const std::string& node_name);
    void animate(const std::string& name, double to, double seconds);

    ScreenContext context_;
    eng::PanelContainer* panel_;
    std::shared_ptr<eng::Tween> tween_;
    std::string animation_;
};
