#include "Main/MainGame.h"

#include "Main/Main.h"
#include "engine/core/SceneTree.h"

void Map::instance() {
    if (content_)
        return;
    std::unique_ptr<eng::Node> content = instantiate_scene(*this, SCENE_PATH);
    if (content)
        content_ = add_child(std::move(content));
}

void Map::_entering() {
    if (!content_ && is_inside_tree()) {
        instance();
        // A new content settles for one frame before it is shown.
        frame_wait_.disconnect();
        frame_wait_ = connect(
            get_tree()->process_frame_end, [this] { finish_entering(); }, true);
        return;
    }
    finish_entering();
}

void Map::finish_entering() {
    if (detached_)
        add_child(std::move(detached_));
    entering.emit();
    // Its parts refresh what they show when they become visible.
    if (content_) {
        content_->set("visible", false);
        content_->set("visible", true);
    }
    change_song_to("Map");
    if (Main* main = get_main())
        main->set_antialiasing(true, 0);
}

void Map::_exited() {
    frame_wait_.disconnect();
    exited.emit();
    if (content_ && !detached_)
        detached_ = remove_child(content_);
}
