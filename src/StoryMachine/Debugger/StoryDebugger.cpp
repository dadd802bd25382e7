/*
 * Lists the running story as toggle buttons and keeps the list in step with the runner. The
 * story's signals drive two paths: a new root event goes through rebuild, which refills the rows
 * and the lookup maps, and an executing node goes through select, which marks its row. A click
 * runs the other way, through node_selected back into the story. Rows are looked up by node path,
 * so for a new tree rebuild has to come before select.
 */
#include "StoryMachine/Debugger/StoryDebugger.h"

#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFChoiceItem.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"

#include <fmt/format.h>

namespace {

constexpr double WIDTH = 900;
constexpr double MARGIN = 32;
constexpr size_t PREVIEW = 30;

// The kind is tested before each static_cast, since the cast itself checks nothing. A dialog with
// an actor reads "actor: message", one without shows the message alone, and a menu with three
// options gives "menu of 3".
std::string preview(const FFNode& node) {
    std::string text;
    if (node.kind() == FFNode::Kind::DIALOG) {
        const auto& dialog = static_cast<const FFDialog&>(node);
        text = dialog.actor.empty() ? dialog.message.str() : dialog.actor.str() + ": " + dialog.message.str();
    } else if (node.kind() == FFNode::Kind::CHOICE) {
        text = fmt::format("menu of {}", static_cast<const FFChoice&>(node).items.size());
    } else {
        text = node.get_class();
    }
    return text.size() > PREVIEW ? text.substr(0, PREVIEW) + "…" : text;
}

} // namespace

StoryDebugger::StoryDebugger(Story& story) : eng::CanvasLayer("StoryDebugger", LAYER), story_(story) {
    auto* panel = create_child<eng::PanelContainer>("Panel");
    panel->set_theme_type_variation("PanelContainer");
    // Down the right side, full height.
    panel->set_anchor(eng::Control::LEFT, 1);
    panel->set_anchor(eng::Control::RIGHT, 1);
    panel->set_anchor(eng::Control::BOTTOM, 1);
    // Both sides are anchored to the right edge, so the offsets count from there: -900 - 32 = -932
    // on the left and -32 on the right leave a panel 900 wide.
    panel->set_offset(eng::Control::LEFT, -WIDTH - MARGIN);
    panel->set_offset(eng::Control::RIGHT, -MARGIN);
    panel->set_offset(eng::Control::TOP, MARGIN);
    panel->set_offset(eng::Control::BOTTOM, -MARGIN);
    panel->set_mouse_filter(eng::Control::MouseFilter::STOP);
    auto* column = panel->create_child<eng::BoxContainer>("Column", true);
    column->create_child<eng::Label>("Title", "StoryDebug")->set_theme_type_variation("Heading");
    scroll_ = column->create_child<eng::ScrollContainer>("Tree");
    scroll_->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    rows_ = scroll_->create_child<eng::BoxContainer>("Rows", true);
    rows_->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    set_visible(false);
}

void StoryDebugger::on_enter_tree() {
    eng::CanvasLayer::on_enter_tree();
    set_process_input(true);
    connect(story_.event_starting, [this](const FFEvent* event) { rebuild(event); });
    connect(story_.root_event_changed, [this](const FFEvent*, const FFEvent* now) { rebuild(now); });
    connect(story_.started_from_deserialization, [this](const FFNode* line) {
        rebuild(line ? line->root : nullptr);
        select(line);
    });
    connect(story_.node_excuting, [this](const FFNode* node, bool) { select(node); });
    // The story may already be running when the panel enters the tree. Its rows are then built at
    // once, with none selected until the next node executes.
    if (story_.get_current_root())
        rebuild(story_.get_current_root().get());
}

void StoryDebugger::on_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("toggle_story_debugger"))
        return;
    set_visible(!is_visible());
    event.set_handled();
}

eng::Button* StoryDebugger::get_item(const std::string& node_path) const {
    auto it = items_.find(node_path);
    return it == items_.end() ? nullptr : it->second;
}

// The maps hold bare pointers to the rows and nodes, so they are emptied together with the rows. A
// null root leaves the list empty.
void StoryDebugger::rebuild(const FFEvent* root) {
    while (!rows_->get_children().empty())
        rows_->remove_child(rows_->get_children().back());
    items_.clear();
    nodes_.clear();
    selected_.clear();
    if (root)
        add_rows(*root, 0);
}

void StoryDebugger::add_rows(const FFEvent& event, int depth) {
    for (const auto& line : event.lines) {
        const FFNode* node = line.get();
        const std::string path = node->path.str();
        // At depth 1 the text starts with 1 * 4 = 4 spaces, followed by the source line, the path
        // and the preview.
        auto* row = rows_->create_child<eng::Button>(
            "Row", fmt::format("{}{} {}  {}", std::string(static_cast<size_t>(depth) * 4, ' '), node->src_ln,
                               path, preview(*node)));
        row->set_toggle_mode(true);
        row->set_alignment(eng::Button::Align::LEFT);
        row->set_clip_contents(true);
        row->set_focus_mode(eng::Control::FocusMode::NONE);
        // The lambda captures a bare node pointer, so a row is of use only while its tree is
        // alive.
        row->pressed.connect([this, node] { node_selected(node, true); });
        items_[path] = row;
        nodes_[path] = node;
        // A menu's branches and a check's body come right under it, one level in.
        if (node->kind() == FFNode::Kind::CHOICE) {
            for (const auto& item : static_cast<const FFChoice&>(*node).items)
                if (item->jump)
                    add_rows(*item->jump, depth + 1);
        } else if (node->kind() == FFNode::Kind::CHECK) {
            if (const FFEvent* body = static_cast<const FFCheck&>(*node).jump)
                add_rows(*body, depth + 1);
        }
    }
}

void StoryDebugger::select(const FFNode* node) {
    if (!node)
        return;
    eng::Button* row = get_item(node->path.str());
    if (!row)
        return;
    suppress_jump_ = true;
    // The old row is released before the new one is pressed: when both are the same row, it ends
    // up pressed.
    if (eng::Button* old = get_item(selected_))
        old->set_pressed_no_signal(false);
    row->set_pressed_no_signal(true);
    selected_ = node->path.str();
    // In a hidden panel the row is marked but not scrolled to, so the scroll position catches up
    // only with the next selection after it is shown.
    if (is_visible())
        scroll_->ensure_control_visible(row);
    suppress_jump_ = false;
}

void StoryDebugger::node_selected(const FFNode* node, bool obverse) {
    // A click counts only while the story runs and only for a node of the current root event.
    if (suppress_jump_ || !story_.is_running() || node->root != story_.get_current_root().get())
        return;
    story_.goto_and_excute(node, obverse);
    // The story may have ended while executing the node, so is_running is asked again before the
    // current node is used.
    if (story_.is_running() && !story_.get_current_node()->should_pause(obverse))
        story_.forward_to_pause();
}
