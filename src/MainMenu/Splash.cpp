#include "MainMenu/Splash.h"

#include "engine/core/SceneTree.h"
#include "engine/core/SceneTreeTimer.h"

void Splash::bind_methods(eng::MethodTable& t) {
    t.bind<&Splash::show_text>("show_text");
}

void Splash::show_text() {
    if (showing_ || !is_inside_tree())
        return;
    showing_ = true;
    // Paused with the game, so an unfocused window keeps the splash up.
    connect(
        get_tree()->create_timer(SHOW_TIME, false)->timeout, [this] { close(); }, true);
}

void Splash::close() {
    showing_ = false;
    closing.emit();
    queue_free();
}
