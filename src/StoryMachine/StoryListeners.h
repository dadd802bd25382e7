#pragma once

#include "StoryMachine/FFNode.h"
#include "StoryMachine/StoryNodeListener.h"

#include "engine/core/MethodCache.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneTree.h"
#include "engine/core/StringHash.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The members of the story's listener group with the steps each of them answers, laid out per kind of
// node (and per command name) in the members' order. Walking a node is then one pass over its plan,
// without asking each member for each step.
class StoryListeners {
public:
    // One member's calls for one kind of node.
    struct Member {
        eng::Node* node;
        const eng::ObjectRef* ref;
        // None for a member that answers commands only.
        StoryNodeListener* listener;
        // The StoryNodeListener steps it answers that the kind makes.
        uint8_t steps;
        // Command plans: the member's method of the command's name, when it has one.
        eng::MethodTable::Invoker command;
    };
    using Plan = std::vector<Member>;

    explicit StoryListeners(std::string group);

    // Reads the group again when it changed since the last look; the plans handed out before stay
    // valid until then.
    void refresh(const eng::SceneTree* tree) {
        if (generation_ == 0 || is_stale(tree))
            read_group(tree);
    }
    // Whether the group has changed since refresh read it.
    bool is_stale(const eng::SceneTree* tree) const {
        return tree != tree_ || (tree && tree->get_groups_version() != version_);
    }
    // The calls for a node, in order.
    const Plan& plan_for(const FFNode& node) {
        return node.kind() == FFNode::Kind::COMMAND ? command_plan(node)
                                                    : kind_plans_[static_cast<size_t>(node.kind())];
    }

private:
    struct Listener {
        eng::ObjectRef ref;
        eng::Node* node;
        StoryNodeListener* listener;
        uint8_t steps;
        const eng::MethodTable* table;
    };
    struct CommandPlan {
        eng::MethodCache method;
        Plan plan;
        uint64_t built = 0;
    };
    static constexpr size_t KIND_COUNT = static_cast<size_t>(FFNode::Kind::END) + 1;

    void read_group(const eng::SceneTree* tree);
    const Plan& command_plan(const FFNode& command);
    CommandPlan& find_command(std::string_view function);
    void build_plan(Plan& plan, FFNode::Kind kind, CommandPlan* command);
    // The steps a kind of node makes.
    static uint8_t steps_of(FFNode::Kind kind);

    std::string group_;
    std::vector<Listener> listeners_;
    const eng::SceneTree* tree_ = nullptr;
    uint64_t version_ = 0;
    // Counts the reads of the group, so that command plans know whether they are current.
    uint64_t generation_ = 0;
    std::array<Plan, KIND_COUNT> kind_plans_;
    // Found by the command's name as it stands in the tree, without building a string per command.
    std::unordered_map<std::string, CommandPlan, eng::StringHash, std::equal_to<>> command_plans_;
    // The plans last found, by the first and last eight bytes of the name (which are the whole name of
    // up to 16 bytes): a walk meets the same few commands again and again, and finds their plans
    // without the map's hashing and division.
    struct NameKey {
        uint64_t head = 0, tail = 0;
        size_t size = 0;
        bool operator==(const NameKey&) const = default;
    };
    struct Recent {
        NameKey key;
        CommandPlan* plan = nullptr;
    };
    static NameKey key_of(std::string_view name);
    static constexpr int RECENT_BITS = 6;
    std::array<Recent, size_t{1} << RECENT_BITS> recent_{};
};
