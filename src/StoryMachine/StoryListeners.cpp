#include "StoryMachine/StoryListeners.h"

#include "StoryMachine/FFCommand.h"

#include <algorithm>
#include <cstring>

StoryListeners::StoryListeners(std::string group)
    : group_(std::move(group)), line_methods_{eng::MethodCache("set_cg"), eng::MethodCache("set_music"),
                                              eng::MethodCache("set_sounds"),
                                              eng::MethodCache("update_video_pool")} {}

void StoryListeners::read_group(const eng::SceneTree* tree) {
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
    const NameKey key = key_of(function);
    // Fibonacci hashing: the top bits of the product pick the slot.
    Recent& recent =
        recent_[((key.head ^ (key.tail * 31) ^ key.size) * 0x9E3779B97F4A7C15u) >> (64 - RECENT_BITS)];
    if (!recent.plan || !(recent.key == key) || (key.size > 16 && recent.plan->method.name() != function))
        recent = {key, &find_command(function)};
    CommandPlan& command = *recent.plan;
    if (command.built != generation_) {
        build_plan(command.plan, FFNode::Kind::COMMAND, &command);
        command.built = generation_;
    }
    return command.plan;
}

StoryListeners::NameKey StoryListeners::key_of(std::string_view name) {
    NameKey key;
    key.size = name.size();
    if (name.size() >= 8) {
        std::memcpy(&key.head, name.data(), 8);
        std::memcpy(&key.tail, name.data() + name.size() - 8, 8);
    } else if (!name.empty()) {
        std::memcpy(&key.head, name.data(), name.size());
    }
    return key;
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
    eng::MethodCache* own = command ? &command->method : nullptr;
    switch (kind) {
    case FFNode::Kind::CG:
        own = &queue_transition_;
        break;
    case FFNode::Kind::DIALOG:
        own = &dialog_;
        break;
    case FFNode::Kind::CHOICE:
        own = &choice_;
        break;
    default:
        break;
    }
    for (const Listener& listener : listeners_) {
        Member member{listener.node, &listener.ref, {}};
        if (kind != FFNode::Kind::EVENT)
            for (int step = SET_CG; step <= UPDATE_VIDEO_POOL; ++step)
                member.calls[step] = line_methods_[step].resolve(*listener.table).invoker;
        if (own)
            member.calls[OWN_STEP] = own->resolve(*listener.table).invoker;
        member.calls[EXCUTE_STORY_NODE] = excute_method_.resolve(*listener.table).invoker;
        if (std::any_of(member.calls.begin(), member.calls.end(),
                        [](const auto& call) { return bool(call); }))
            plan.push_back(member);
    }
}
