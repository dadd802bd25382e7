/*
 * Shows the main menu with content built for one visit: entry makes it if it is absent, then sets
 * the anti-aliasing, the song and the tree's flags, and leaving destroys it. Making the content
 * ahead of the entry is allowed, because both ways test the same pointer.
 */
#include "Main/MainMenu.h"

#include "Main/Main.h"
#include "MainMenu/Splash.h"
#include "engine/core/SceneTree.h"

void MainMenu::instance() {
    if (content_)
        return;
    std::unique_ptr<eng::Node> content = instantiate_scene(*this, SCENE_PATH);
    if (!content)
        return;
    content_ = add_child(std::move(content));
    move_child(content_, 0);
}

void MainMenu::_entering() {
    if (!content_)
        instance();
    entering.emit();
    if (Main* main = get_main())
        main->set_antialiasing(false, 4);
    change_song_to("MainMenu");
    if (is_inside_tree()) {
        get_tree()->set_meta(Main::BLOCK_GAME_MENU, true);
        get_tree()->set_meta(Main::IS_REPLAY_MODE, true);
    }
    // Coming back from play there is no splash to wait for: the navigation shows at once.
    if (content_ && !splash_showing())
        content_->call("show_navigation");
}

bool MainMenu::splash_showing() const {
    Main* main = get_main();
    if (!main)
        return false;
    for (eng::Node* child : main->get_splash_layer().get_children())
        if (auto* splash = dynamic_cast<Splash*>(child); splash && !splash->is_closing)
            return true;
    return false;
}

void MainMenu::_exited() {
    exited.emit();
    if (is_inside_tree())
        get_tree()->set_meta(Main::BLOCK_GAME_MENU, false);
    if (content_) {
        // The member is cleared before the removal, so code running during it finds no content.
        // The owner returned by remove_child is discarded, which destroys the node.
        eng::Node* content = content_;
        content_ = nullptr;
        remove_child(content);
    }
}
