/*
 * Builds an input event of one kind, fills in the fields that kind needs and pushes it into one
 * scene tree, so a test exercises the same routing as the running program. The tree and its Gui
 * are shared by the helpers and made afresh for each test. Controls are added under the tree's
 * root and laid out by place(), which has to come before any pointer input aimed at them, since
 * pointer events carry window positions.
 */
#pragma once

#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Control.h"
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A scene tree with its Gui, and the input a player gives, sent through the tree as the window would.
class UiFixture : public ::testing::Test {
protected:
    template <class T, class... A>
    T* add(A&&... args) {
        // The new control hangs under the root, so events pushed into the tree can reach it. Tests
        // keep the raw pointer and do not delete it.
        return tree.get_root()->create_child<T>(std::forward<A>(args)...);
    }
    void send(eng::InputEvent& e) { tree.push_input(e); }
    // An action pressed and released, as an action event.
    void action(const std::string& name) {
        // The release follows the press at once, so no action stays held into the next step of a
        // test.
        eng::InputEvent down(name, true), up(name, false);
        send(down);
        send(up);
    }
    // A device event bound to actions (a key or a gamepad button) pressed and released.
    void device(eng::InputEvent::Kind kind, const std::string& control, std::vector<std::string> actions) {
        for (bool pressed : {true, false}) {
            // Each pass makes a new event, so nothing a handler did to the press carries over to
            // the release.
            eng::InputEvent e(kind);
            e.set_pressed(pressed);
            if (kind == eng::InputEvent::Kind::KEY)
                e.set_key(control);
            else
                e.set_control(control);
            // Copied, not moved: the second pass needs the same actions.
            e.set_bound_actions(actions);
            send(e);
        }
    }
    void key(const std::string& name, uint32_t modifiers = 0, std::vector<std::string> actions = {}) {
        // One event, with its pressed state left as the constructor sets it; device() is the one
        // that sends both a press and a release.
        eng::InputEvent e(eng::InputEvent::Kind::KEY);
        e.set_key(name);
        e.set_modifiers(modifiers);
        e.set_bound_actions(std::move(actions));
        send(e);
    }
    void mouse(eng::Vector2 p, bool pressed) {
        eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
        e.set_button(eng::InputEvent::LEFT);
        e.set_pressed(pressed);
        e.set_position(p);
        send(e);
    }
    void click(eng::Vector2 p) {
        // The pointer arrives before the button goes down, as with a real mouse, so hover state is
        // current at the press.
        move(p);
        mouse(p, true);
        mouse(p, false);
    }
    void move(eng::Vector2 p, eng::Vector2 relative = {}) {
        eng::InputEvent e(eng::InputEvent::Kind::MOUSE_MOTION);
        e.set_position(p);
        // The relative motion is not worked out from earlier positions: a test of something that
        // drags by it must pass it along with the point.
        e.set_relative(relative);
        send(e);
    }
    void wheel(eng::Vector2 p, double steps) {
        eng::InputEvent e(eng::InputEvent::Kind::MOUSE_WHEEL);
        e.set_position(p);
        // Positive steps turn the wheel up, towards the start of a list; negative ones turn it
        // down.
        e.set_wheel({0, steps});
        send(e);
    }
    void text(const std::string& t) {
        eng::InputEvent e(eng::InputEvent::Kind::TEXT);
        e.set_text(t);
        send(e);
    }
    static eng::Vector2 center(const eng::Control* c) {
        // Taken from the global rectangle at the time of the call, so it follows scrolling: a
        // 400x300 control at (100, 100) gives (300, 250).
        const eng::Rect2 r = c->get_global_rect();
        return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
    }
    void place(eng::Control* c, eng::Rect2 r) {
        c->set_position(r.position);
        c->set_size(r.size);
        // Laid out at once, so the rectangles a test reads next are those of the new size.
        gui->update_layout();
    }

    eng::SceneTree tree;
    // Members are initialised in the order they are declared, so the tree has to stay above the
    // pointer got from it.
    eng::Gui* gui = eng::Gui::of(&tree);
};
