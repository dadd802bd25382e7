#include "StoryMachine/StoryListeners.h"

#include "StoryMachine/FFCommand.h"

#include "engine/core/SceneTree.h"

StoryListeners::StoryListeners(std::string group)
    : group_(std::move(group)),
      step_methods_{eng::MethodCache("set_cg"),           eng::MethodCache("set_music"),
                    eng::MethodCache("set_sounds"),       eng::MethodCache("update_video_pool"),
                    eng::MethodCache("queue_transition"), eng::MethodCache("dialog"),
                    eng::MethodCache("choice"),           eng::MethodCache("excute_story_node")} {}

bool StoryListeners::is_stale(const eng::SceneTree* tree) const {
    return tree != tree_ || (tree && tree->get_groups_version() != version_);
}

void StoryListeners::refresh(const eng::SceneTree* tree) {
    if (!is_stale(tree) && generation_ != 0)
        return;
    tree_ = tree;
    version_ = tree ? tree->get_groups_version() : 0;
    ++generation_;
    listeners_.clear();
    if (tree)
        for (eng::Node* node : tree->get_nodes_in_group_tree_order(group_))
            listeners_.push_back({eng::ObjectRef(node), node, &node->method_table()});
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        build_plan(kind_plans_[kind], static_cast<FFNode::Kind>(kind), nullptr);
}

const StoryListeners::Plan& StoryListeners::command_plan(const FFNode& node) {
    std::string_view function = static_cast<const FFCommand&>(node).function.view();
    size_t hash = function.size();
    for (char c : function)
        hash = hash * 31 + static_cast<unsigned char>(c);
    CommandPlan*& recent = recent_[hash % recent_.size()];
    if (!recent || recent->method.name() != function)
        recent = &find_command(function);
    CommandPlan& command = *recent;
    if (command.built != generation_) {
        build_plan(command.plan, FFNode::Kind::COMMAND, &command);
        command.built = generation_;
    }
    return command.plan;
}

StoryListeners::CommandPlan& StoryListeners::find_command(std::string_view function) {
    auto it = command_plans_.find(function);
    if (it == command_plans_.end())
        it = command_plans_
                 .emplace(std::string(function), CommandPlan{eng::MethodCache(std::string(function)), {}, 0})
                 .first;
    return it->second;
}

void StoryListeners::build_plan(Plan& plan, FFNode::Kind kind, CommandPlan* command) {
    plan.clear();
    Step step5 = STEP_COUNT;
    switch (kind) {
    case FFNode::Kind::CG:
        step5 = QUEUE_TRANSITION;
        break;
    case FFNode::Kind::DIALOG:
        step5 = DIALOG;
        break;
    case FFNode::Kind::CHOICE:
        step5 = CHOICE;
        break;
    default:
        break;
    }
    for (const Listener& listener : listeners_) {
        if (kind != FFNode::Kind::EVENT)
            for (Step step : {SET_CG, SET_MUSIC, SET_SOUNDS, UPDATE_VIDEO_POOL})
                add_call(plan, listener, step_methods_[step], step);
        if (command)
            add_call(plan, listener, command->method, COMMAND);
        else if (step5 != STEP_COUNT)
            add_call(plan, listener, step_methods_[step5], step5);
        add_call(plan, listener, step_methods_[EXCUTE_STORY_NODE], EXCUTE_STORY_NODE);
    }
}

void StoryListeners::add_call(Plan& plan, const Listener& listener, eng::MethodCache& method, Step step) {
    if (eng::MethodTable::Invoker invoker = method.resolve(*listener.table).invoker)
        plan.push_back({invoker, listener.node, &listener.ref, step});
}
