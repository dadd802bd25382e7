#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

#include <functional>
#include <string>
#include <vector>

class Component;
namespace eng {
class Button;
class Label;
class LinkButton;
} // namespace eng

// The about page: the game's version and the credits of every work it ships (credits.yaml in the
// resource root), by kind. Picking a work plays it when it is a song or a sound (and stops the other
// kind), and shows its title, author and licence as links to its source, its author and its licence;
// only http and https links are opened. A full-screen page: a menu hosts it and hears `closed` from its
// Back button.
class AboutMenu : public eng::Control {
    ENG_CLASS(AboutMenu, eng::Control)
public:
    // The credits come from the file at credits_path (default: the resource root's).
    explicit AboutMenu(const ScreenContext& context, const std::string& credits_path = "");

    // Plays the work as its kind says and shows its details.
    void pick(Component& component);
    Component* find_component(const std::string& name) const;
    const std::vector<Component*>& get_components() const { return components_; }
    const std::vector<std::string>& get_errors() const { return errors_; }
    Component* get_picked() const { return picked_; }
    eng::LinkButton* get_title_button() const { return title_; }
    eng::LinkButton* get_author_button() const { return author_; }
    eng::LinkButton* get_license_button() const { return license_; }
    eng::Button* get_back_button() const { return back_; }

    // Opens a link; web pages only (QuitMenu's rule) unless a test puts its own here.
    std::function<bool(const std::string&)> open_link;

    eng::Signal<> closed;

private:
    eng::LinkButton* add_link(eng::Control& parent, const char* name, const char* label);

    ScreenContext context_;
    std::vector<Component*> components_;
    std::vector<std::string> errors_;
    Component* picked_ = nullptr;
    eng::LinkButton* title_;
    eng::LinkButton* author_;
    eng::LinkButton* license_;
    eng::Label* generator_;
    eng::Button* back_;
};
