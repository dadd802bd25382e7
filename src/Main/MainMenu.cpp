#include "Main/MainMenu.h"

#include "Main/Main.h"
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
}

void MainMenu::_exited() {
    exited.emit();
    if (is_inside_tree())
        get_tree()->set_meta(Main::BLOCK_GAME_MENU, false);
    if (content_) {
        eng::Node* content = content_;
        content_ = nullptr;
        remove_child(content);
    }
}
