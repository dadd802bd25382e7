/*
 * Builds the menu scene on request and keeps it as a hidden, disabled child.
 */
#include "Main/GameMenuHolder.h"

#include "Main/Screen.h"

void GameMenuHolder::bind_methods(eng::MethodTable& t) {
    t.bind<&GameMenuHolder::instance>("instance");
}

void GameMenuHolder::instance() {
    if (menu_)
        return;
    std::unique_ptr<eng::Node> menu = Screen::instantiate_scene(*this, SCENE_PATH);
    // menu_ stays null, so a later call tries again.
    if (!menu)
        return;
    menu->set_name("GameMenu");
    menu_ = add_child(std::move(menu));
    // Skipped while the holder has no parent, and later calls return before reaching this.
    if (get_parent()) {
        menu_->set_owner(get_parent());
        menu_->set_unique_name_in_owner(true);
    }
    menu_->set_process_mode(ProcessMode::DISABLED);
    menu_->set("visible", false);
}
