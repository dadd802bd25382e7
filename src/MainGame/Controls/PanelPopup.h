#pragma once

#include "engine/ui/Control.h"

#include <memory>

namespace eng {
class BoxContainer;
class Button;
class PanelContainer;
class Tween;
} // namespace eng

// A full-screen panel of the map: a veil over the map, a titled panel with a Close button, and the
// "open" and "close" animations. A click on the veil, the cancel key or Close plays "close", which takes
// the panel off the screen and emits `closed`. Subclasses fill the body.
class PanelPopup : public eng::Control {
    ENG_CLASS(PanelPopup, eng::Control)
public:
    static constexpr double OPEN_SECONDS = 0.3;

    enum class Size { FULL, COMPACT };
    // A compact panel is centred and as tall as its content.
    static constexpr double COMPACT_WIDTH = 1400;

    PanelPopup(std::string name, std::string title_key, Size size = Size::FULL);

    void play(std::string_view animation);
    eng::Button* get_close_button() const { return close_; }

    eng::Signal<> closed;

protected:
    // The panel's content below its title.
    eng::BoxContainer* get_body() const { return body_; }
    // Where keys and the pad start once the panel is open.
    virtual eng::Control* first_focus() const;

    void on_enter_tree() override;
    void on_draw(eng::Canvas& canvas) override;
    void on_gui_input(eng::InputEvent& event) override;
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    bool closing_ = false;
    eng::PanelContainer* panel_;
    eng::BoxContainer* body_;
    eng::Button* close_;
    std::shared_ptr<eng::Tween> tween_;
};
