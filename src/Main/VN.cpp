/*
 * Loads the screen's content once, at the first instance call that succeeds, and opens and closes
 * it by method name; each signal goes out before the content is called.
 */
#include "Main/VN.h"

#include "Main/Main.h"

void VN::instance() {
    if (content_)
        return;
    std::unique_ptr<eng::Node> content = instantiate_scene(*this, SCENE_PATH);
    if (!content)
        return;
    content->set_name("VN");
    content_ = add_child(std::move(content));
    if (Main* main = get_main()) {
        content_->set_owner(main);
        content_->set_unique_name_in_owner(true);
    }
}

void VN::_entering() {
    entering.emit();
    if (content_)
        content_->call("open");
}

void VN::_exited() {
    exited.emit();
    if (content_)
        content_->call("close");
}
