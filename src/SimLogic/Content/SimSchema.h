#pragma once

#include "SimLogic/ConditionParser/FuncCall.h"
#include "engine/core/Node.h"
#include "engine/core/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FuncLibrary;

// What the content files may write: the settings of every node class by name, their value kinds and
// how each is set on its node. The loader reads values by kind; the schema knows nothing of YAML.
class SimSchema {
public:
    enum class Kind {
        BOOL,
        INT,
        REAL,
        STRING,
        COLOR,
        INT_LIST,
        // One member of `enum_dict`, by name or number.
        ENUM,
        ENUM_LIST,
        // A path to a sim node of class `node_class`; set as "%" + the node's name once resolved.
        NODE,
        NODE_LIST,
        // Like NODE_LIST, kept as node paths.
        NODE_PATH_LIST,
        // Condition source text, parsed and validated against Preconds, respectively Results.
        PRECONDS,
        RESULTS,
        DICTIONARY,
        ARRAY,
    };

    // A value ready to set: `calls` holds the parsed records of the condition kinds, `value` the rest
    // (for conditions, the source text).
    struct Value {
        eng::Variant value;
        std::vector<FuncCall> calls;
    };

    struct Setting {
        std::string name;
        Kind kind = Kind::STRING;
        const eng::Dictionary* enum_dict = nullptr;
        std::string node_class;
        std::function<void(eng::Node&, const Value&)> set;
    };

    // A class of node that a `children` list may hold, or one of the fixed nodes of the root.
    struct NodeClass {
        std::string word;
        std::function<std::unique_ptr<eng::Node>()> make;
        std::vector<Setting> settings;
        // Runs once every setting of the node is set (settings that depend on each other).
        std::function<void(eng::Node&)> finish;
        // The class words a `children` list below such a node may hold; empty when it takes none.
        std::vector<std::string> children;

        const Setting* find(std::string_view name) const;
    };

    // A class of the `children` lists: Character, Faction, Location, ClubUpgrade, Event, Mission,
    // Support, Interaction, CharacterEventCollection, Group.
    static const NodeClass* node_class(std::string_view word);
    // A fixed child of the root (by node name), or one of the six collections under Events.
    static const NodeClass* fixed_node(std::string_view name);
    // The root's fixed children in the order the content names them.
    static const std::vector<std::string>& fixed_names();
    static const std::vector<std::string>& collection_names();
    // Whether a save section of that name belongs to something other than a sim node (a manager, the
    // application root, the story runner), so that a sim node of the name would share it.
    static bool is_saved_elsewhere(std::string_view name);
    // Whether the node belongs to the class named by the word (subclasses count).
    static bool is_a(const eng::Node& node, std::string_view word);
    // The class word of a sim node, "" for other nodes.
    static std::string class_word(const eng::Node& node);
    static const FuncLibrary& library(Kind kind);
    // "[A, B, C]" of an enumeration's member names.
    static std::string enum_names(const eng::Dictionary& enum_dict);
    static const char* kind_name(Kind kind);
};
