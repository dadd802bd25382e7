/*
 * Centres the controls of one scene-tree group that share the parent's name on this marker.
 * Entering the tree and each resize of the parent only request a placement; the requests of one
 * frame fold into a single place() at its end, and leaving the tree drops a waiting one.
 */
#include "MainGame/TutorialAnchor.h"

#include "engine/core/SceneTree.h"

TutorialAnchor::TutorialAnchor() : Control("TutorialAnchor") {
    set_mouse_filter(MouseFilter::IGNORE);
    // The middle of the element it marks.
    set_anchors_and_offsets_preset(Preset::CENTER);
}

void TutorialAnchor::on_enter_tree() {
    Control::on_enter_tree();
    if (auto* parent = dynamic_cast<eng::Control*>(get_parent()))
        parent_resized_ = connect(parent->resized, [this] { place_at_frame_end(); });
    place_at_frame_end();
}

void TutorialAnchor::on_exit_tree() {
    parent_resized_.disconnect();
    frame_end_.disconnect();
    // Left set, the flag would make a re-entered anchor refuse later requests, since the
    // connection that clears it is gone.
    pending_ = false;
    Control::on_exit_tree();
}

void TutorialAnchor::place_at_frame_end() {
    // The layout of the frame is final only at its end.
    if (!get_tree() || pending_)
        return;
    pending_ = true;
    frame_end_ = connect(
        get_tree()->process_frame_end,
        [this] {
            pending_ = false;
            place();
        },
        true);
}

void TutorialAnchor::place() const {
    const eng::Node* parent = get_parent();
    if (!parent || !get_tree())
        return;
    for (auto* node : get_tree()->get_nodes_in_group_as<eng::Control>(NODES_GROUP)) {
        if (node->get_name() != parent->get_name())
            continue;
        const auto* holder = dynamic_cast<const eng::Control*>(node->get_parent());
        const eng::Vector2 origin = holder ? holder->get_global_position() : eng::Vector2{};
        // Offsets, not a position: the holder's next layout keeps them.
        const eng::Vector2 size = node->get_custom_minimum_size();
        // An anchor at (500, 300) and a holder at (100, 100) put the top-left corner of a 200 by
        // 200 highlight at (300, 100).
        const eng::Vector2 at = get_global_position() - origin - size / 2;
        node->set_offset(LEFT, at.x);
        node->set_offset(TOP, at.y);
        node->set_offset(RIGHT, at.x + size.x);
        node->set_offset(BOTTOM, at.y + size.y);
    }
}
