/*
 * Turns YAML content into a tree of nodes under a Sim, or into a list of diagnostics when anything
 * in it is wrong. A load runs in two stages. First the document is scanned, parsed and walked from
 * the root down, with SimSchema deciding which nodes, children and settings are allowed. Then,
 * once the tree is complete, the node paths and the condition arguments that name nodes are
 * resolved, so content may refer to nodes written further on. Faults are collected rather than
 * ending the load at the first one, and a Sim is handed out only if none was found.
 */
#include "SimLogic/Content/SimContentLoader.h"

#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/FuncLibrary.h"
#include "SimLogic/Content/SimSchema.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/SimNode/SimNode.h"
#include "engine/io/Files.h"
#include "engine/io/YamlFile.h"

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

namespace fs = std::filesystem;
using Kind = SimSchema::Kind;
using Setting = SimSchema::Setting;
using NodeClass = SimSchema::NodeClass;
using Value = SimSchema::Value;
using Diagnostic = SimContentLoader::Diagnostic;

namespace {

// Counts the includes of a whole load, not their nesting: the 257th is refused. The check for
// files that include themselves lets one file be included many times side by side, so this count
// is what bounds that.
constexpr int MAX_INCLUDES = 256;
// resolve() splits paths at '/' and reads a leading '%' as the mark of a unique name, so a node
// whose name held these could not be addressed reliably.
constexpr std::string_view INVALID_NAME_CHARS = ".:@/\\\"%";

// The settings that count something, with the least count that still works.
struct Count {
    std::string_view setting;
    int64_t least;
    // Completes the sentence "setting X is ..." in the message of check_count(), so it has to read
    // as a phrase.
    const char* meaning;
};
// Matched by setting name alone, whatever class the setting belongs to; check_count() passes over
// settings whose kind is not INT.
constexpr Count COUNTS[] = {
    {"team_size", 1, "how many characters the team sends"},
    {"max_level", 1, "how many levels the club has"},
    {"initial_level", 1, "the club's level at the start, counted from 1"},
    {"max_count", 0, "how often the event may happen, 0 for no limit"},
};

// Marks count lines from 0, diagnostics from 1. A node without a position has line -1 and so gives
// 0, the number also used for faults that concern a file as a whole.
int line_of(const YAML::Node& node) {
    return node.Mark().line + 1;
}

// Succeeds only if the whole text is one decimal integer that fits 64 bits: "12" and "+12" pass,
// while "12a", "1.5", "0x10", "" and "9223372036854775808" do not.
bool parse_int(const std::string& text, int64_t& out) {
    std::string_view s = text;
    // from_chars takes a minus sign but no plus, so "+5" would be refused without this.
    if (s.starts_with('+'))
        s.remove_prefix(1);
    if (s.empty())
        return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops quietly at the first character it can't use; comparing the end is what
    // refuses "12a".
    return ec == std::errc() && end == s.data() + s.size();
}

// yaml-cpp gives the tag "!" to quoted and block scalars that carry no tag of their own, and "?"
// to plain ones.
bool is_plain(const YAML::Node& node) {
    return node.Tag() != "!";
}

// Plain scalars are read as what they look like; quoted ones stay text.
eng::Variant scalar_value(const YAML::Node& node) {
    const std::string& text = node.Scalar();
    if (!is_plain(node))
        return text;
    // Integers are tried before reals, or 3 would become 3.0. An integer too large for 64 bits
    // fails here and is read as a real further down.
    int64_t i = 0;
    if (parse_int(text, i))
        return i;
    if (text == "true" || text == "false")
        return text == "true";
    if (text == "~" || text == "null" || text.empty())
        return {};
    double d = 0.0;
    // Takes "1.5" and "1e3", but not "+1.5", which stays text because from_chars knows no leading
    // plus.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec == std::errc() && end == text.data() + text.size())
        return d;
    return text;
}

// Walks a document's events before it is built. An alias would let a few hundred bytes stand for
// gigabytes once the values are copied out, so aliases are refused; the count of values bounds the
// memory of the built document.
class YamlScan : public YAML::EventHandler {
public:
    // The budget is what earlier files of the same load have left over, not the full limit.
    explicit YamlScan(size_t budget) : budget_(budget) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { count(mark); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        throw YAML::ParserException(mark, "aliases (*name) are not read: write the value out");
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string&) override {
        count(mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        count(mark);
    }
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        count(mark);
    }
    void OnMapEnd() override {}

    size_t values() const { return values_; }

private:
    // Keys and containers count as well as values: "a: [1, 2]" makes 5, for the map, the key, the
    // list and its two items. Throwing is what stops the parser in the middle of a document.
    void count(const YAML::Mark& mark) {
        if (++values_ > budget_)
            throw YAML::ParserException(
                mark, fmt::format("the content holds more than {} values", SimContentLoader::MAX_VALUES));
    }

    size_t budget_;
    size_t values_ = 0;
};

// A setting that names nodes, put aside until the tree is complete. The node belongs to the tree
// under construction and the setting to the schema; neither is owned here.
struct PendingPaths {
    eng::Node* node;
    const Setting* setting;
    std::string file;
    int line;
    std::vector<std::string> paths;
    bool list;
};

struct PendingCalls {
    std::string file;
    const FuncLibrary* library;
    std::vector<FuncCall> calls;
    // The file line of each record.
    std::vector<int> lines;
};

// The node is owned by its parent; the file and line serve the message about a second node of the
// same name.
struct NameEntry {
    SimNode* node;
    std::string file;
    int line;
};

// Holds the state of one load. The limits on bytes, values and includes run on across the main
// file and its includes, and finish() moves the results out, so an instance serves for a single
// build.
class Builder {
public:
    Builder(std::string content_root, bool includes_allowed)
        : content_root_(std::move(content_root)), includes_allowed_(includes_allowed) {}

    SimContentLoader::Result build_file(const std::string& file) {
        YAML::Node doc;
        if (read(file, doc)) {
            // The main file goes on the stack too, so that an include leading back to it is
            // caught.
            include_stack_.push_back(canonical(file));
            build_root(doc, file);
        }
        return finish();
    }

    // The name only labels diagnostics and is never opened. The size is checked here because the
    // text does not pass through read(), where files meet their limit.
    SimContentLoader::Result build_text(std::string_view text, const std::string& name) {
        YAML::Node doc;
        if (text.size() > SimContentLoader::MAX_CONTENT_BYTES)
            error(name, 0,
                  fmt::format("cannot read: the content is larger than {} bytes",
                              SimContentLoader::MAX_CONTENT_BYTES));
        else if (parse(std::string(text), name, doc))
            build_root(doc, name);
        return finish();
    }

private:
    void error(const std::string& file, int line, std::string message) {
        diagnostics_.push_back({file, line, std::move(message)});
    }

    static std::string canonical(const std::string& file) {
        std::error_code ec;
        // Resolves links and dots even if the last parts of the path don't exist. Both the cycle
        // check and the folder check compare these spellings, so they must be formed the same way;
        // on failure the path is tidied by its text alone.
        fs::path p = fs::weakly_canonical(file, ec);
        return ec ? fs::path(file).lexically_normal().string() : p.string();
    }

    // Reads the text twice: YamlScan first checks its events without building anything, and only
    // then does Load() build the document. In the other order the limits would come after the
    // memory had been spent. Both passes read just the first document of the text.
    bool parse(std::string text, const std::string& file, YAML::Node& out) {
        try {
            std::istringstream in(text);
            YAML::Parser parser(in);
            // Can't wrap below zero: a scan that goes over its budget throws before its count is
            // added to values_.
            YamlScan scan(SimContentLoader::MAX_VALUES - values_);
            parser.HandleNextDocument(scan);
            values_ += scan.values();
            out = YAML::Load(text);
        } catch (const YAML::Exception& e) {
            error(file, e.mark.is_null() ? 0 : eng::YamlFile::fault_line(text, e),
                  eng::YamlFile::fault_message(e));
            return false;
        } catch (const std::exception& e) {
            error(file, 0, e.what());
            return false;
        }
        // Kept for text_lines(), which looks at the raw characters to tell block scalars from
        // others. The move comes last because the handlers above still need the text to find the
        // fault's line.
        texts_[file] = std::move(text);
        return true;
    }

    bool read(const std::string& file, YAML::Node& out) {
        std::string text;
        // The limit covers all files of the load together: with 100 bytes allowed and 60 read, the
        // next file may have 40. A file included twice is charged twice.
        const size_t room = SimContentLoader::MAX_CONTENT_BYTES - bytes_;
        if (const eng::Error err = eng::Files::read_all(file, text, room); err != eng::OK) {
            error(file, 0,
                  err == eng::ERR_FILE_TOO_LARGE
                      ? fmt::format("cannot read: the content is larger than {} bytes",
                                    SimContentLoader::MAX_CONTENT_BYTES)
                      : "cannot read: " + eng::Files::read_error_text(err));
            return false;
        }
        bytes_ += text.size();
        return parse(std::move(text), file, out);
    }

    // A map's entries with a check for repeated keys.
    template <class F>
    void each_entry(const YAML::Node& map, const std::string& file, F&& fn) {
        // yaml-cpp keeps repeated keys when it builds a map, so they have to be found here. The
        // first one counts and later ones are reported and skipped, while the remaining entries
        // are still checked.
        std::set<std::string> seen;
        for (auto it = map.begin(); it != map.end(); ++it) {
            // The iterator hands out temporaries: keep copies (they share the document).
            const YAML::Node key = it->first;
            const YAML::Node value = it->second;
            if (!key.IsScalar()) {
                error(file, line_of(key), "keys must be plain names");
                continue;
            }
            if (!seen.insert(key.Scalar()).second) {
                error(file, line_of(key), fmt::format("duplicate key {}", key.Scalar()));
                continue;
            }
            fn(key.Scalar(), key, value);
        }
    }

    void build_root(const YAML::Node& doc, const std::string& file) {
        // From here on sim_ is set, even if the document turns out to be of the wrong shape. It
        // stays null only if reading or parsing failed, and finish() relies on that.
        sim_ = std::make_unique<Sim>();
        // The collections stand under Events whether or not the content names them.
        for (const std::string& name : SimSchema::collection_names())
            sim_->event().add_child(SimSchema::fixed_node(name)->make());
        // An empty document is valid and gives a Sim with just its fixed nodes and empty
        // collections.
        if (doc.IsNull())
            return;
        if (!doc.IsMap()) {
            error(file, line_of(doc), "the simulation file is a map of the root's nodes by name");
            return;
        }
        const auto& fixed = SimSchema::fixed_names();
        each_entry(doc, file, [&](const std::string& name, const YAML::Node& key, const YAML::Node& value) {
            if (std::find(fixed.begin(), fixed.end(), name) == fixed.end()) {
                error(file, line_of(key), fmt::format("unknown node {} of Sim", name));
                return;
            }
            // The qualified call uses the lookup of eng::Node itself rather than a member of the
            // same name in Sim. A null result is passed on: the entries are then still checked,
            // but nothing is stored.
            build_fixed(*SimSchema::fixed_node(name), sim_->eng::Node::get_node(name), value, file);
        });
    }

    // The settings and children of one of the root's fixed nodes, or of a collection under Events.
    void build_fixed(const NodeClass& cls, eng::Node* node, const YAML::Node& value,
                     const std::string& file) {
        // An entry with nothing after its colon leaves the node as it was made, and finish is not
        // run for it.
        if (value.IsNull())
            return;
        if (!value.IsMap()) {
            error(file, line_of(value), fmt::format("{} is written as a map of its settings", cls.word));
            return;
        }
        const bool is_events = cls.word == "Events";
        const auto& collections = SimSchema::collection_names();
        each_entry(value, file, [&](const std::string& key, const YAML::Node& key_node, const YAML::Node& v) {
            // Collections are written beside the settings of Events, so they are picked out before
            // the key is looked up as a setting. Their own entries come back through this method,
            // one level down.
            if (is_events && std::find(collections.begin(), collections.end(), key) != collections.end()) {
                build_fixed(*SimSchema::fixed_node(key), sim_->event().get_node(key), v, file);
            } else if (key == "children") {
                if (cls.children.empty() || !node)
                    error(file, line_of(key_node),
                          is_events ? "the children of Events are its collections, written under their names"
                                    : fmt::format("{} takes no children", cls.word));
                else
                    build_children(v, *node, cls.children, file, 1);
            } else {
                set_setting(cls, node, key, key_node, v, file);
            }
        });
        // Runs after all entries, since settings and children may be written in any order.
        // Settings that name nodes are still missing at this point: resolve_paths() stores them
        // after the whole tree is built.
        if (node && cls.finish)
            cls.finish(*node);
    }

    // Serves both lists written in place and lists from included files. A faulty item is reported
    // and skipped, so its siblings are still checked.
    void build_children(const YAML::Node& list, eng::Node& parent, const std::vector<std::string>& allowed,
                        const std::string& file, int depth) {
        if (list.IsNull())
            return;
        if (!list.IsSequence()) {
            error(file, line_of(list), "children is a list of nodes");
            return;
        }
        // The children of a fixed node are level 1. Nested nodes and includes each add a level, so
        // this also bounds the recursion through a chain of files.
        if (depth > SimContentLoader::MAX_DEPTH) {
            error(file, line_of(list),
                  fmt::format("nodes nest deeper than {} levels", SimContentLoader::MAX_DEPTH));
            return;
        }
        for (const YAML::Node& item : list) {
            if (!item.IsMap()) {
                error(file, line_of(item), "a node is a map with class, name and its settings");
                continue;
            }
            // The item is const, so looking up a missing key doesn't add it to the document.
            if (item["include"])
                include(item, parent, allowed, file, depth);
            else
                build_node(item, parent, allowed, file, depth);
        }
    }

    // Puts the nodes of another file in the place of the item. They join the same parent under the
    // same allowed classes, as if they had been written there.
    void include(const YAML::Node& item, eng::Node& parent, const std::vector<std::string>& allowed,
                 const std::string& file, int depth) {
        const YAML::Node target = item["include"];
        if (item.size() != 1) {
            error(file, line_of(item), "an include stands alone: {include: FILE}");
            return;
        }
        if (!target.IsScalar() || target.Scalar().empty()) {
            error(file, line_of(target), "include names a file");
            return;
        }
        if (!includes_allowed_) {
            error(file, line_of(target), "includes are not available here");
            return;
        }
        if (++include_count_ > MAX_INCLUDES) {
            error(file, line_of(target), fmt::format("more than {} includes", MAX_INCLUDES));
            return;
        }
        // Targets are relative to the file that includes them, not to the content folder:
        // "events/a.yaml" in "content/sim/main.yaml" means "content/sim/events/a.yaml". An
        // absolute target replaces the folder altogether and is left to the next check.
        const std::string path = (fs::path(file).parent_path() / target.Scalar()).lexically_normal().string();
        const std::string real = canonical(path);
        // Must come before the file is read. Both sides are canonical, so links and ".." are
        // already followed: with the root "/c", "/c/sim/a" gives "sim/a", while "/d/a" gives
        // "../d/a" and is refused.
        const fs::path inside = fs::path(real).lexically_relative(canonical(content_root_));
        if (inside.empty() || *inside.begin() == "..") {
            error(file, line_of(target),
                  fmt::format("include {} lies outside the content folder", target.Scalar()));
            return;
        }
        // The stack holds only the files now being read, from the main file down to this one. A
        // file that was finished earlier may therefore be included again.
        if (std::find(include_stack_.begin(), include_stack_.end(), real) != include_stack_.end()) {
            error(file, line_of(target), fmt::format("include {} includes itself", target.Scalar()));
            return;
        }
        YAML::Node doc;
        if (!read(path, doc))
            return;
        if (!doc.IsNull() && !doc.IsSequence()) {
            error(path, line_of(doc), "an included file is a list of nodes");
            return;
        }
        // Pushed only after the checks that return early, so each push meets its pop.
        include_stack_.push_back(real);
        build_children(doc, parent, allowed, path, depth + 1);
        include_stack_.pop_back();
    }

    // Checks class, place and name before making the node, then registers it, fills it and
    // attaches it to its parent. A fault in the first part drops the whole node with its children;
    // a fault in a setting still leaves the node in the tree, so that paths to it resolve.
    void build_node(const YAML::Node& item, eng::Node& parent, const std::vector<std::string>& allowed,
                    const std::string& file, int depth) {
        const YAML::Node class_node = item["class"];
        const YAML::Node name_node = item["name"];
        if (!class_node || !class_node.IsScalar()) {
            error(file, line_of(item), "a node needs its class");
            return;
        }
        const std::string& word = class_node.Scalar();
        const NodeClass* cls = SimSchema::node_class(word);
        if (!cls) {
            error(file, line_of(class_node), fmt::format("unknown class {}", word));
            return;
        }
        if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) {
            error(file, line_of(class_node),
                  fmt::format("a {} cannot stand under {}", word, parent.get_name()));
            return;
        }
        if (!name_node || !name_node.IsScalar() || name_node.Scalar().empty()) {
            error(file, line_of(item), "a node needs its name");
            return;
        }
        const std::string& name = name_node.Scalar();
        const int line = line_of(name_node);
        if (name.find_first_of(INVALID_NAME_CHARS) != std::string::npos) {
            error(file, line, fmt::format("invalid name {}: names hold none of . : @ / \\ \" %", name));
            return;
        }
        // Owned here until add_child() below. Its address doesn't change when the ownership moves,
        // which is why names_ and paths_ may keep plain pointers to it.
        std::unique_ptr<eng::Node> node = cls->make();
        node->set_name(name);
        if (dynamic_cast<SimNode*>(node.get()) && SimSchema::is_saved_elsewhere(name)) {
            error(file, line,
                  fmt::format("the name {} is taken by the game's own {}, whose save section [{}] a sim "
                              "node of that name would share",
                              name, name, name));
            return;
        }
        if (auto* sim_node = dynamic_cast<SimNode*>(node.get())) {
            // Sim nodes are unique over the whole load, because "%name" finds them without a
            // parent. Registering comes before the children, so a child with its parent's name is
            // reported. Once the entry is in, nothing may return before the node is attached, or
            // names_ and paths_ would point to a deleted node.
            auto [it, inserted] = names_.emplace(name, NameEntry{sim_node, file, line});
            if (!inserted) {
                error(file, line,
                      fmt::format("duplicate name {} (first at {}:{})", name, it->second.file,
                                  it->second.line));
                return;
            }
        } else if (parent.get_node(name)) {
            // Other nodes need a name of their own only among their siblings. Earlier siblings are
            // already attached, so the parent's lookup finds them.
            error(file, line, fmt::format("duplicate name {} under {}", name, parent.get_name()));
            return;
        }
        each_entry(item, file, [&](const std::string& key, const YAML::Node& key_node, const YAML::Node& v) {
            if (key == "class" || key == "name")
                return;
            if (key == "children") {
                if (cls->children.empty())
                    error(file, line_of(key_node), fmt::format("a {} takes no children", word));
                else
                    build_children(v, *node, cls->children, file, depth + 1);
                return;
            }
            set_setting(*cls, node.get(), key, key_node, v, file);
        });
        // Waits for the last entry because "children" may be written before the settings. Children
        // have already had their own finish by then.
        if (cls->finish)
            cls->finish(*node);
        parent.add_child(std::move(node));
    }

    void set_setting(const NodeClass& cls, eng::Node* node, const std::string& key,
                     const YAML::Node& key_node, const YAML::Node& v, const std::string& file) {
        const Setting* setting = cls.find(key);
        if (!setting) {
            error(file, line_of(key_node), fmt::format("unknown setting {} of {}", key, cls.word));
            return;
        }
        // "key:" or "key: ~" is a slip, not a wish for the default: leaving the key out gives that.
        if (v.IsNull()) {
            error(file, line_of(key_node), fmt::format("setting {} has no value", key));
            return;
        }
        Value value;
        // The order matters: the value has to be read before it can be counted, and a missing node
        // is asked about last so that its content is still checked. False from read_value() means
        // either a reported fault or a node path put aside for later; both leave nothing to set
        // now.
        if (!read_value(*setting, v, file, node, value) || !check_count(*setting, v, file, value) || !node)
            return;
        setting->set(*node, value);
    }

    // A count below its least (a team of nobody, a club without levels) would load and never work.
    bool check_count(const Setting& s, const YAML::Node& v, const std::string& file, const Value& value) {
        const auto count = std::find_if(std::begin(COUNTS), std::end(COUNTS),
                                        [&](const Count& c) { return c.setting == s.name; });
        // The kind is asked before as_int(), and the end of the table before the entry is used.
        // With these counts team_size: 0 is refused, as 0 is below 1, while max_count: 0 passes
        // and -1 does not.
        if (s.kind != Kind::INT || count == std::end(COUNTS) || value.value.as_int() >= count->least)
            return true;
        error(file, line_of(v),
              fmt::format("setting {} is {}: {} is too few; write {} or more", s.name, count->meaning,
                          value.value.as_int(), count->least));
        return false;
    }

    void wrong_type(const Setting& s, const YAML::Node& v, const std::string& file) {
        error(file, line_of(v), fmt::format("setting {} should be {}", s.name, SimSchema::kind_name(s.kind)));
    }

    bool read_enum(const Setting& s, const YAML::Node& v, const std::string& file, int64_t& out) {
        const eng::Dictionary& members = *s.enum_dict;
        if (v.IsScalar()) {
            // A text that reads as a number is compared with the values of the members and never
            // tried as a name; 7 is refused if no member has the value 7. Quotes make no
            // difference here.
            if (int64_t n = 0; parse_int(v.Scalar(), n)) {
                for (const auto& [name, value] : members)
                    if (value.as_int() == n) {
                        out = n;
                        return true;
                    }
            } else if (const eng::Variant* value = members.find(v.Scalar())) {
                out = value->as_int();
                return true;
            }
        }
        error(file, line_of(v),
              fmt::format("setting {} should be one of {} or its number, not {}", s.name,
                          SimSchema::enum_names(members), v.IsScalar() ? v.Scalar() : "a list or map"));
        return false;
    }

    // Leaving the switch by break reports the wrong type at the value's line. Returning false
    // means that no such message is due, either because a more exact one was given or because the
    // setting is put aside.
    bool read_value(const Setting& s, const YAML::Node& v, const std::string& file, eng::Node* node,
                    Value& out) {
        const bool null = v.IsNull();
        switch (s.kind) {
        case Kind::BOOL:
            // A quoted "true" is text and is refused.
            if (!v.IsScalar() || !is_plain(v) || (v.Scalar() != "true" && v.Scalar() != "false"))
                break;
            out.value = v.Scalar() == "true";
            return true;
        case Kind::INT: {
            int64_t n = 0;
            if (!v.IsScalar() || !is_plain(v) || !parse_int(v.Scalar(), n))
                break;
            out.value = n;
            return true;
        }
        case Kind::REAL: {
            // Goes through scalar_value() so that 3 is accepted as well as 3.5; as_real() then
            // makes it 3.0. Quoted numbers come back as text and are refused.
            const eng::Variant number = v.IsScalar() ? scalar_value(v) : eng::Variant();
            if (number.type() != eng::Variant::Type::INT && number.type() != eng::Variant::Type::REAL)
                break;
            out.value = number.as_real();
            return true;
        }
        case Kind::STRING:
            if (!null && !v.IsScalar())
                break;
            out.value = null ? std::string() : v.Scalar();
            return true;
        case Kind::COLOR: {
            eng::Color c;
            // Quotes are allowed here, unlike for numbers: YAML takes an unquoted value that
            // starts with '#' for a comment, and the setting would appear to have no value.
            if (!v.IsScalar() || !eng::Color::from_html(v.Scalar(), c))
                break;
            out.value = c;
            return true;
        }
        case Kind::INT_LIST: {
            if (!null && !v.IsSequence())
                break;
            eng::Array items;
            for (const YAML::Node& item : v) {
                int64_t n = 0;
                // The first wrong item ends the list, reported at its own line rather than at the
                // list's.
                if (!item.IsScalar() || !parse_int(item.Scalar(), n)) {
                    wrong_type(s, item, file);
                    return false;
                }
                items.push_back(n);
            }
            out.value = std::move(items);
            return true;
        }
        case Kind::ENUM: {
            int64_t n = 0;
            if (!read_enum(s, v, file, n))
                return false;
            out.value = n;
            return true;
        }
        case Kind::ENUM_LIST: {
            if (!null && !v.IsSequence())
                break;
            eng::Array items;
            for (const YAML::Node& item : v) {
                int64_t n = 0;
                if (!read_enum(s, item, file, n))
                    return false;
                items.push_back(n);
            }
            out.value = std::move(items);
            return true;
        }
        case Kind::NODE:
        case Kind::NODE_LIST:
        case Kind::NODE_PATH_LIST: {
            // The two list kinds are read alike. A single NODE may be an empty string, which
            // resolve_paths() keeps as it is, but an empty item in a list is refused.
            const bool list = s.kind != Kind::NODE;
            std::vector<std::string> paths;
            if (!list && v.IsScalar())
                paths.push_back(v.Scalar());
            else if (list && (v.IsSequence() || null)) {
                for (const YAML::Node& item : v) {
                    if (!item.IsScalar() || item.Scalar().empty()) {
                        wrong_type(s, item, file);
                        return false;
                    }
                    paths.push_back(item.Scalar());
                }
            } else if (!null) {
                break;
            }
            // The target may not have been built yet, so only the text is kept. The line is that
            // of the whole value, also for faults in single items of a list.
            if (node)
                paths_.push_back({node, &s, file, line_of(v), std::move(paths), list});
            // The value is set once the paths are resolved.
            return false;
        }
        case Kind::PRECONDS:
        case Kind::RESULTS:
            if (!null && !v.IsScalar())
                break;
            // Both forms are handed on: the text in out.value and, if it parses, the calls in
            // out.calls.
            out.value = null ? std::string() : v.Scalar();
            return read_conditions(s, v, file, out);
        case Kind::DICTIONARY:
        case Kind::ARRAY:
            if (!null && !(s.kind == Kind::DICTIONARY ? v.IsMap() : v.IsSequence()))
                break;
            if (null)
                out.value =
                    s.kind == Kind::DICTIONARY ? eng::Variant(eng::Dictionary()) : eng::Variant(eng::Array());
            else if (!plain_value(v, file, 0, out.value))
                return false;
            return true;
        }
        wrong_type(s, v, file);
        return false;
    }

    // Converts free-form data without a schema. Unlike a setting itself, an item or entry inside
    // may be null and becomes an empty Variant. The first fault abandons the whole value.
    bool plain_value(const YAML::Node& v, const std::string& file, int depth, eng::Variant& out) {
        if (depth > SimContentLoader::MAX_DEPTH) {
            error(file, line_of(v),
                  fmt::format("values nest deeper than {} levels", SimContentLoader::MAX_DEPTH));
            return false;
        }
        if (v.IsScalar()) {
            out = scalar_value(v);
        } else if (v.IsSequence()) {
            eng::Array items;
            for (const YAML::Node& item : v) {
                eng::Variant value;
                if (!plain_value(item, file, depth + 1, value))
                    return false;
                items.push_back(std::move(value));
            }
            out = std::move(items);
        } else if (v.IsMap()) {
            eng::Dictionary d;
            for (auto it = v.begin(); it != v.end(); ++it) {
                // Keys are converted like values, so an unquoted 1 is an integer key and a quoted
                // "1" a text key.
                eng::Variant key, value;
                if (!plain_value(it->first, file, depth + 1, key) ||
                    !plain_value(it->second, file, depth + 1, value))
                    return false;
                d.set(key, std::move(value));
            }
            out = std::move(d);
        } else {
            out = eng::Variant();
        }
        return true;
    }

    // The file line of each line of a text value: a block scalar's lines follow its indicator line;
    // any other scalar is reported at its own line.
    std::vector<int> text_lines(const YAML::Node& v, const std::string& file, const std::string& text) {
        const int first = line_of(v);
        bool block = false;
        if (auto it = texts_.find(file); it != texts_.end() && !v.IsNull()) {
            // For a block scalar the mark stands on its '|' indicator. Folded text joins its
            // lines, so its original lines can't be told from the value, and it gets the same
            // treatment as a one-line scalar.
            const size_t pos = static_cast<size_t>(std::max(0, v.Mark().pos));
            block = pos < it->second.size() && it->second[pos] == '|';
        }
        std::vector<int> lines;
        int index = 0;
        size_t start = 0;
        // The bound is inclusive so that a last line without a line break is seen; after it, start
        // is one past the size and the loop ends.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string_view line(text.data() + start, end - start);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            if (!line.empty())
                lines.push_back(block ? first + 1 + index : first);
            ++index;
            start = end + 1;
        }
        return lines;
    }

    bool read_conditions(const Setting& s, const YAML::Node& v, const std::string& file, Value& out) {
        const std::string text = out.value.as_string();
        const FuncLibrary& library = SimSchema::library(s.kind);
        ConditionParser::Result parsed = parser_.parse_code_and_validate(text, library);
        const std::vector<int> lines = text_lines(v, file, text);
        if (!parsed.errors.empty()) {
            size_t start = 0;
            // The parser's errors come as one text with a line for each; all of them are reported,
            // each as a diagnostic of its own.
            while (start < parsed.errors.size()) {
                size_t end = parsed.errors.find('\n', start);
                if (end == std::string::npos)
                    end = parsed.errors.size();
                const std::string message = parsed.errors.substr(start, end - start);
                int number = -1;
                // A message such as "#2: ..." belongs to record 2, counted from 0, and is placed
                // at lines[2]. Without a usable number it is placed at the start of the value.
                if (message.starts_with('#'))
                    std::from_chars(message.data() + 1, message.data() + message.size(), number);
                const int line =
                    number >= 0 && static_cast<size_t>(number) < lines.size() ? lines[number] : line_of(v);
                error(file, line, message);
                start = end + 1;
            }
            return false;
        }
        // Takes a copy of the calls for check_call_nodes(), so it must stay ahead of the move
        // below.
        calls_.push_back({file, &library, parsed.conditions, lines});
        out.calls = std::move(parsed.conditions);
        return true;
    }

    // The node a content path names: "%" + unique name (optionally "/child/..."), or a path from Sim.
    eng::Node* resolve(const std::string& path) const {
        if (path.starts_with('/'))
            return nullptr;
        // Without '%' the path is walked from Sim. This is also how fixed nodes are reached, since
        // names_ holds only nodes written in the content.
        if (!path.starts_with('%'))
            return sim_->eng::Node::get_node(path);
        const std::string_view rest = std::string_view(path).substr(1);
        // "%Hall/Desk/Lamp" is split at its first '/': "Hall" is looked up in names_ and
        // "Desk/Lamp" is then walked from that node. Without a slash the whole rest is the name.
        const size_t slash = rest.find('/');
        auto it = names_.find(std::string(rest.substr(0, slash)));
        if (it == names_.end())
            return nullptr;
        if (slash == std::string_view::npos)
            return it->second.node;
        return it->second.node->get_node(rest.substr(slash + 1));
    }

    // Needs the finished tree, as a path may name a node from a later entry or another file. A
    // setting with a bad path is not stored at all, but its other paths are still checked and
    // reported.
    void resolve_paths() {
        for (const PendingPaths& p : paths_) {
            eng::Array normalised;
            bool sound = true;
            for (const std::string& path : p.paths) {
                if (path.empty() && !p.list) {
                    normalised.push_back(std::string());
                    continue;
                }
                eng::Node* target = resolve(path);
                if (!target) {
                    error(p.file, p.line,
                          fmt::format("setting {}: path {} resolves to nothing", p.setting->name, path));
                    sound = false;
                    continue;
                }
                if (!SimSchema::is_a(*target, p.setting->node_class)) {
                    const std::string word = SimSchema::class_word(*target);
                    error(p.file, p.line,
                          fmt::format("setting {}: path {} names {}, not a {}", p.setting->name, path,
                                      word.empty() ? "no sim node" : "a " + word, p.setting->node_class));
                    sound = false;
                    continue;
                }
                // However the path was written, the stored form is the unique name: "%Hall/Desk"
                // becomes "%Desk".
                normalised.push_back("%" + target->get_name());
            }
            if (!sound)
                continue;
            Value value;
            // A setting that is not a list carries exactly one path, so front() is there once the
            // path has been found sound.
            value.value = p.list ? eng::Variant(std::move(normalised)) : normalised.front();
            p.setting->set(*p.node, value);
        }
    }

    // Condition arguments that name sim nodes must name existing nodes of the declared class: a typing
    // slip would otherwise leave an event untriggerable for ever, without a word.
    void check_call_nodes() {
        // Runs after the build for the same reason as resolve_paths(). It only reports; the calls
        // were already stored with their settings.
        for (const PendingCalls& pending : calls_) {
            for (size_t k = 0; k < pending.calls.size(); ++k) {
                const FuncCall& call = pending.calls[k];
                const eng::Dictionary* decl = pending.library->find_declaration(call.function);
                if (!decl)
                    continue;
                const eng::Array params = decl->get("args").as_array();
                // Stops at the shorter of the two lists, since a call may hold fewer arguments
                // than are declared.
                for (size_t i = 0; i < params.size() && i < call.args.size(); ++i) {
                    const eng::Dictionary param = params[i].as_dictionary();
                    const std::string node_class = param.get("node_type").as_string();
                    if (node_class.empty())
                        continue;
                    // A list argument is checked item by item; a single one is wrapped so that the
                    // same loop serves both.
                    eng::Array values = call.args[i].type() == eng::Variant::Type::ARRAY
                                            ? call.args[i].as_array()
                                            : eng::Array{call.args[i]};
                    for (const eng::Variant& arg : values) {
                        const std::string path = arg.as_string();
                        // Only the '%' form counts as naming a node here. A path from Sim is
                        // reported even if a node stands there.
                        eng::Node* target = path.starts_with('%') ? resolve(path) : nullptr;
                        if (target && SimSchema::is_a(*target, node_class))
                            continue;
                        error(pending.file, k < pending.lines.size() ? pending.lines[k] : 0,
                              fmt::format("#{}: In function {}, arg #{}({}) names no {}: {}", k,
                                          call.function, i, param.get("name").as_string(), node_class,
                                          path.starts_with('%') ? path.substr(1) : path));
                    }
                }
            }
        }
    }

    // Both checks run even if the build has reported faults, to show as much as possible in one
    // go. A node that was refused can therefore cause a second message at each path that names it.
    SimContentLoader::Result finish() {
        SimContentLoader::Result result;
        if (sim_) {
            resolve_paths();
            check_call_nodes();
        }
        result.diagnostics = std::move(diagnostics_);
        // All or nothing: a single diagnostic keeps the Sim back, and it is then destroyed with
        // the Builder. The test reads result.diagnostics because the member has just been moved
        // from.
        if (result.diagnostics.empty())
            result.sim = std::move(sim_);
        return result;
    }

    std::string content_root_;
    bool includes_allowed_;
    std::unique_ptr<Sim> sim_;
    std::vector<Diagnostic> diagnostics_;
    // Sim nodes by name over all files of the load, for "%name" lookups and for finding
    // duplicates.
    std::unordered_map<std::string, NameEntry> names_;
    std::vector<std::string> include_stack_;
    // Raw text by file name as used in diagnostics, so text_lines() must be given the same
    // spelling that parse() was.
    std::map<std::string, std::string> texts_;
    std::vector<PendingPaths> paths_;
    std::vector<PendingCalls> calls_;
    ConditionParser parser_;
    int include_count_ = 0;
    // Bytes and values used so far by all files; each only grows and stays within its limit, which
    // the subtractions in read() and parse() depend on.
    size_t bytes_ = 0;
    size_t values_ = 0;
};

} // namespace

// Gives "file:line: message"; the line is 0 where the fault has no place in the text.
std::string Diagnostic::text() const {
    return fmt::format("{}:{}: {}", file, line, message);
}

SimContentLoader::Result SimContentLoader::load_content(const std::string& content_root) {
    return load_file((fs::path(content_root) / SIM_DIR / SIM_FILE).string(), content_root);
}

// The content root is the border for includes, not the base of their paths. The main file itself
// is not held to it.
SimContentLoader::Result SimContentLoader::load_file(const std::string& file,
                                                     const std::string& content_root) {
    return Builder(content_root, true).build_file(file);
}

// With includes off, include() returns before it looks at the content root, so the empty root is
// never used.
SimContentLoader::Result SimContentLoader::load_text(std::string_view yaml, const std::string& name) {
    return Builder("", false).build_text(yaml, name);
}

// Ends each diagnostic with a line break, including the last; an empty list gives an empty string.
std::string SimContentLoader::report(const std::vector<Diagnostic>& diagnostics) {
    std::string out;
    for (const Diagnostic& d : diagnostics)
        out += d.text() + "\n";
    return out;
}
