#pragma once

#include "StoryMachine/FFNode.h"

#include "engine/core/MethodCache.h"
#include "engine/core/ObjectRef.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {
class Node;
class SceneTree;
} // namespace eng

// The members of the story's listener group with the protocol methods each of them has, laid out as
// one list of calls per kind of node (and per command name), in the members' order. Walking a node is
// then one pass over its list, without asking each member for each step.
class StoryListeners {
public:
    // What a call hands over: one of the runner's argument arrays, or the command's parameters.
    enum Step : uint8_t {
        SET_CG,
        SET_MUSIC,
        SET_SOUNDS,
        UPDATE_VIDEO_POOL,
        QUEUE_TRANSITION,
        DIALOG,
        CHOICE,
        EXCUTE_STORY_NODE,
        COMMAND,
        STEP_COUNT
    };
    struct Call {
        eng::MethodTable::Invoker invoker;
        eng::Node* node;
        const eng::ObjectRef* ref;
        Step step;
    };
    using Plan = std::vector<Call>;

    explicit StoryListeners(std::string group);

    // Reads the group again when it changed since the last look; the plans handed out before stay
    // valid until then.
    void refresh(const eng::SceneTree* tree);
    // Whether the group has changed since refresh read it.
    bool is_stale(const eng::SceneTree* tree) const;
    // The calls for a node, in order.
    const Plan& plan_for(const FFNode& node) {
        return node.kind() == FFNode::Kind::COMMAND ? command_plan(node)
                                                    : kind_plans_[static_cast<size_t>(node.kind())];
    }

private:
    struct Listener {
        eng::ObjectRef ref;
        eng::Node* node;
        const eng::MethodTable* table;
    };
    struct CommandPlan {
        eng::MethodCache method;
        Plan plan;
        uint64_t built = 0;
    };
    static constexpr size_t KIND_COUNT = static_cast<size_t>(FFNode::Kind::END) + 1;

    const Plan& command_plan(const FFNode& command);
    CommandPlan& find_command(std::string_view function);
    void build_plan(Plan& plan, FFNode::Kind kind, CommandPlan* command);
    void add_call(Plan& plan, const Listener& listener, eng::MethodCache& method, Step step);

    std::string group_;
    std::vector<Listener> listeners_;
    const eng::SceneTree* tree_ = nullptr;
    uint64_t version_ = 0;
    // Counts the reads of the group, so that command plans know whether they are current.
    uint64_t generation_ = 0;
    std::array<eng::MethodCache, COMMAND> step_methods_;
    std::array<Plan, KIND_COUNT> kind_plans_;
    // Found by the command's name as it stands in the tree, without building a string per command.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, CommandPlan, NameHash, std::equal_to<>> command_plans_;
    // The plans last found, by a cheap hash of the name: a walk meets the same few commands again and
    // again, and finds their plans without the map's hashing and division.
    std::array<CommandPlan*, 64> recent_{};
};
