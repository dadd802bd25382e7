/*
 * Turns the members of a scene tree group into call plans, one per kind of node and one per
 * command name. Reading the group rebuilds the kind plans at once, while a command's plan is built
 * when a node first asks for it and again after a later read. A generation counter shared by both
 * paths tells whether a command plan still matches the members.
 */
#include "StoryMachine/StoryListeners.h"

#include "StoryMachine/FFCommand.h"

#include <cstring>

StoryListeners::StoryListeners(std::string group) : group_(std::move(group)) {}

// Raising the generation marks the command plans as outdated without touching them. With a null
// tree the member list ends up empty, and so do the plans.
void StoryListeners::read_group(const eng::SceneTree* tree) {
    tree_ = tree;
    version_ = tree ? tree->get_groups_version() : 0;
    ++generation_;
    listeners_.clear();
    if (tree)
        for (eng::Node* node : tree->get_nodes_in_group_tree_order(group_)) {
            // A node that is no StoryNodeListener stays in the list with no steps, since its
            // method table may still answer commands.
            auto* listener = dynamic_cast<StoryNodeListener*>(node);
            listeners_.push_back({eng::ObjectRef(node), node, listener,
                                  listener ? listener->get_story_steps() : uint8_t{0},
                                  &node->method_table()});
        }
    // Must come after the list is full: plans keep pointers to the refs inside listeners_, which a
    // growing vector would move.
    for (size_t kind = 0; kind < KIND_COUNT; ++kind)
        build_plan(kind_plans_[kind], static_cast<FFNode::Kind>(kind), nullptr);
}

// Looks in the small table of recent names first, then in the map. The cached pointers stay good
// because an unordered_map does not move its elements on rehash and nothing here erases one.
const StoryListeners::Plan& StoryListeners::command_plan(const FFNode& node) {
    std::string_view function = static_cast<const FFCommand&>(node).function.view();
    const NameKey key = key_of(function);
    // Fibonacci hashing: the top bits of the product pick the slot.
    Recent& recent =
        recent_[((key.head ^ (key.tail * 31) ^ key.size) * 0x9E3779B97F4A7C15u) >> (64 - RECENT_BITS)];
    // Beyond 16 bytes head and tail miss the middle of the name, so the full name is compared as
    // well.
    if (!recent.plan || !(recent.key == key) || (key.size > 16 && recent.plan->method.name() != function))
        recent = {key, &find_command(function)};
    CommandPlan& command = *recent.plan;
    // A new entry has built 0 and the first read makes the generation 1, so its plan is built on
    // first use.
    if (command.built != generation_) {
        build_plan(command.plan, FFNode::Kind::COMMAND, &command);
        command.built = generation_;
    }
    return command.plan;
}

StoryListeners::NameKey StoryListeners::key_of(std::string_view name) {
    NameKey key;
    key.size = name.size();
    // Between 8 and 15 bytes the two halves overlap: "change_mc_name" (14) gives "change_m" and
    // "_mc_name". Shorter names fill only part of head, leaving the rest zero, and size tells them
    // apart from longer ones.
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

uint8_t StoryListeners::steps_of(FFNode::Kind kind) {
    using L = StoryNodeListener;
    switch (kind) {
    case FFNode::Kind::EVENT:
        return L::EXCUTE_STORY_NODE;
    case FFNode::Kind::CG:
        return L::LINE_STEPS | L::QUEUE_TRANSITION | L::EXCUTE_STORY_NODE;
    case FFNode::Kind::DIALOG:
        return L::LINE_STEPS | L::DIALOG | L::EXCUTE_STORY_NODE;
    case FFNode::Kind::CHOICE:
        return L::LINE_STEPS | L::CHOICE | L::EXCUTE_STORY_NODE;
    default:
        return L::LINE_STEPS | L::EXCUTE_STORY_NODE;
    }
}

void StoryListeners::build_plan(Plan& plan, FFNode::Kind kind, CommandPlan* command) {
    plan.clear();
    const uint8_t kind_steps = steps_of(kind);
    for (const Listener& listener : listeners_) {
        Member member{listener.node,
                      &listener.ref,
                      listener.listener,
                      static_cast<uint8_t>(listener.steps & kind_steps),
                      {}};
        // Resolved per member, because members of different classes have different method tables.
        if (command)
            member.command = command->method.resolve(*listener.table).invoker;
        // A member with neither a step nor the command is left out, so the walk does not visit it.
        if (member.steps != 0 || member.command)
            plan.push_back(member);
    }
}
