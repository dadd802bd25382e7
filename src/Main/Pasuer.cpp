/*
 * Ties the tree's pause to the window's focus signals.
 */
#include "Main/Pasuer.h"

#include "engine/core/SceneTree.h"
#include "engine/os/Window.h"

Pasuer::Pasuer(eng::Window& window) : Node("Pasuer"), window_(window) {
    // Keeps this node processing during the pause that its own handler sets.
    set_process_mode(ProcessMode::ALWAYS);
}

void Pasuer::on_ready() {
    connect(window_.focus_exited, [this] {
        if (is_inside_tree())
            get_tree()->set_pause(true);
    });
    connect(window_.focus_entered, [this] {
        if (is_inside_tree())
            get_tree()->set_pause(false);
    });
}
