/*
 * Carries out the story subcommands: compiling a script to its stored tree, linting, dumping a
 * tree as JSON and comparing shapes across locales. Compile and dump read one file themselves;
 * check and shape hand the work to a StoryLint, then print its findings and turn has_errors() into
 * the exit status. load_any feeds the dump from either form of a story, and walk with node_json
 * flattens the resulting tree into one JSON list. Stdout carries only JSON, so that it can be
 * piped, while messages go to stderr.
 */
#include "StoryCommands.h"

#include "StoryLint.h"

#include "Data/FileLoader/FileLoader.h"
#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFJump.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Found by argument-dependent look-up when a node's fields are put into JSON.
static void to_json(ordered_json& j, const FFString& s) {
    j = s.str();
}

// Found the same way as the overload above; it lets node_json assign a string list straight to a
// JSON field.
static void to_json(ordered_json& j, const FFStringList& l) {
    j = l.get();
}

namespace {

void diagnose(const std::string& path, int line, const std::string& message) {
    std::cerr << path << ':' << line << ": " << message << '\n';
}

// A script or a stored tree, read the way the game would see it.
struct LoadedStory {
    std::unique_ptr<FFEvent> tree;
    // May be filled while tree is set too, since a parse can report errors and still give a tree.
    std::vector<FFParseResult::Error> errors;
    // Set once the bytes are read, even if decoding or parsing then fails; story_dump prints its
    // object on the strength of this alone.
    bool readable = false;
};

// Reads the file, picks the decoder or the parser, then initialises whatever tree came out. A
// failed read is reported at once; later faults go into errors for the caller to report.
LoadedStory load_any(const std::string& path) {
    LoadedStory out;
    std::string data, error;
    if (!StoryLoader::read_text(path, data, error)) {
        diagnose(path, 0, "cannot read: " + error);
        return out;
    }
    out.readable = true;
    // The content decides the form, not the file extension, so either kind may have any name.
    if (FFStoredForm::has_magic(data)) {
        out.tree = FFStoredForm::decode(std::move(data), error);
        if (out.tree == nullptr) {
            out.errors.push_back({0, "not a readable story tree: " + error});
            return out;
        }
    } else {
        FFParser parser;
        FFParseResult result = parser.to_event(data, path);
        out.errors = std::move(result.errors);
        out.tree = std::move(result.event);
        // Escapes are resolved only on the parsed branch, and before init().
        if (out.tree != nullptr)
            StoryLoader::resolve_escapes(*out.tree);
    }
    if (out.tree != nullptr)
        out.tree->init();
    return out;
}

// Arrays are converted item by item through recursion; a type without a case of its own falls back
// to its text form.
ordered_json value_json(const eng::Variant& v) {
    switch (v.type()) {
    case eng::Variant::Type::NIL:
        return nullptr;
    case eng::Variant::Type::BOOL:
        return v.as_bool();
    case eng::Variant::Type::INT:
        return v.as_int();
    case eng::Variant::Type::REAL:
        return v.as_real();
    case eng::Variant::Type::ARRAY:
    case eng::Variant::Type::STRING_ARRAY: {
        ordered_json list = ordered_json::array();
        for (const auto& item : v.as_array())
            list.push_back(value_json(item));
        return list;
    }
    default:
        return v.to_string();
    }
}

// Writes the fields common to all nodes first, then those of a line, then those of the one kind.
// Ordered JSON keeps the fields in the order written here.
ordered_json node_json(const FFNode& n) {
    ordered_json j;
    j["path"] = n.path;
    j["kind"] = n.get_class();
    j["src_ln"] = n.src_ln;
    j["last_path"] = n.last_path;
    j["next_path"] = n.next_path;
    j["from_choice_path"] = n.from_choice_path;
    j["is_jump_after_choice"] = n.is_jump_after_choice;
    // An event is not an FFLine, so the cast below must not be reached for it.
    if (!n.is_line())
        return j;
    const auto& l = static_cast<const FFLine&>(n);
    j["current_cg"] = l.current_cg;
    j["current_music"] = l.current_music;
    j["current_sounds"] = l.current_sounds;
    j["videos_to_load"] = l.videos_to_load;
    j["transition"] = l.transition;
    // Each static_cast below relies on kind() naming the node's real class.
    switch (n.kind()) {
    case FFNode::Kind::CG:
        j["cg_name"] = static_cast<const FFCG&>(n).cg_name;
        j["is_video"] = static_cast<const FFCG&>(n).is_video;
        break;
    case FFNode::Kind::COMMAND:
        j["function"] = static_cast<const FFCommand&>(n).function;
        j["parameters"] = value_json(static_cast<const FFCommand&>(n).parameters);
        break;
    case FFNode::Kind::DIALOG:
        j["actor"] = static_cast<const FFDialog&>(n).actor;
        j["message"] = static_cast<const FFDialog&>(n).message;
        break;
    case FFNode::Kind::CHECK:
        j["expression"] = static_cast<const FFCheck&>(n).expression;
        j["jump_path"] = static_cast<const FFCheck&>(n).jump_path;
        break;
    case FFNode::Kind::JUMP:
        j["jump_path"] = static_cast<const FFJump&>(n).jump_path;
        break;
    // The options are written inside their menu because walk below does not visit them as nodes of
    // their own.
    case FFNode::Kind::CHOICE: {
        ordered_json items = ordered_json::array();
        for (const auto& item : static_cast<const FFChoice&>(n).items)
            items.push_back(
                {{"important", item->important}, {"message", item->message}, {"jump_path", item->jump_path}});
        j["items"] = std::move(items);
        break;
    }
    default:
        break;
    }
    return j;
}

// Each event, then its lines in order, then its child events.
template <class Visit>
void walk(const FFEvent& event, Visit&& visit) {
    visit(static_cast<const FFNode&>(event));
    for (const auto& line : event.lines)
        visit(static_cast<const FFNode&>(*line));
    for (const auto& child : event.events)
        walk(*child, visit);
}

} // namespace

int story_compile(const std::string& in, const std::string& out) {
    std::string text, error;
    if (!StoryLoader::read_text(in, text, error)) {
        diagnose(in, 0, "cannot read: " + error);
        return 1;
    }
    FFParser parser;
    FFParseResult result = parser.to_event(text, in);
    // One error is enough to refuse the script, even when the parser still built a tree.
    if (!result.errors.empty() || result.event == nullptr) {
        for (const auto& e : result.errors)
            diagnose(in, e.ln, e.msg);
        // A stale tree must not outlive a broken script.
        std::remove(out.c_str());
        return 1;
    }
    if (!StoryLoader::save_file(*result.event, out, error)) {
        diagnose(out, 0, "cannot write: " + error);
        return 1;
    }
    return 0;
}

// Puts the findings of all targets into one StoryLint, so there is one report and one exit status.
int story_check(const std::vector<std::string>& inputs, const std::string& media, bool json) {
    std::vector<std::string> targets = inputs;
    StoryLint lint;
    if (!media.empty())
        lint.set_media_root(media);
    // Passed to the file system queries so that a missing path reads as false instead of throwing.
    std::error_code ec;
    if (targets.empty()) {
        // The source folder when run from the repository, else the content built beside the tool.
        const std::string built = Story::default_resource_root();
        const bool source = fs::is_directory(fs::path("content") / Story::STORIES_DIR, ec);
        targets.push_back(source ? std::string("content") : built);
        // The built resources serve as media root only when no media folder was named and their
        // catalogue file exists.
        if (source && media.empty() && fs::is_regular_file(fs::path(built) / FileLoader::FILE_NAME, ec))
            lint.set_media_root(built);
    }
    for (const std::string& target : targets)
        lint.check(target);
    if (json)
        std::cout << lint.json() << '\n';
    else
        std::cerr << lint.text();
    // Warnings alone leave the status at 0.
    return lint.has_errors() ? 1 : 0;
}

// Prints the object even without a tree: name and locale are then empty strings, nodes is an empty
// list and errors says why.
int story_dump(const std::string& file) {
    LoadedStory story = load_any(file);
    if (!story.readable)
        return 1;
    ordered_json j;
    j["name"] = story.tree ? story.tree->name : "";
    j["locale"] = story.tree ? story.tree->locale : "";
    ordered_json headers = ordered_json::object();
    // JSON object keys must be strings, so each header key is turned into text.
    if (story.tree)
        for (const auto& [key, value] : story.tree->headers)
            headers[key.to_string()] = value_json(value);
    j["headers"] = std::move(headers);
    ordered_json errors = ordered_json::array();
    // Each error goes both into the JSON and to stderr.
    for (const auto& e : story.errors) {
        errors.push_back({{"ln", e.ln}, {"msg", e.msg}});
        diagnose(file, e.ln, e.msg);
    }
    j["errors"] = std::move(errors);
    ordered_json nodes = ordered_json::array();
    if (story.tree)
        walk(*story.tree, [&](const FFNode& n) { nodes.push_back(node_json(n)); });
    j["nodes"] = std::move(nodes);
    std::cout << j.dump(2) << '\n';
    // The condition covers both terms: status 0 needs an empty error list and a tree.
    return story.errors.empty() && story.tree ? 0 : 1;
}

// Loads no city, speakers or media; only the trees are compared.
int story_shape(const std::string& root) {
    StoryLint lint;
    lint.check_shapes(root);
    std::cerr << lint.text();
    return lint.has_errors() ? 1 : 0;
}
