#include "StoryCommands.h"

#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFJump.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/StoryLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Found by argument-dependent look-up when a node's fields are put into JSON.
static void to_json(ordered_json& j, const FFString& s) {
    j = s.str();
}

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
    std::vector<FFParseResult::Error> errors;
    bool readable = false;
};

LoadedStory load_any(const std::string& path) {
    LoadedStory out;
    std::string data, error;
    if (!StoryLoader::read_text(path, data, error)) {
        diagnose(path, 0, "cannot read: " + error);
        return out;
    }
    out.readable = true;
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
        if (out.tree != nullptr)
            StoryLoader::resolve_escapes(*out.tree);
    }
    if (out.tree != nullptr)
        out.tree->init();
    return out;
}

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

ordered_json node_json(const FFNode& n) {
    ordered_json j;
    j["path"] = n.path;
    j["kind"] = n.get_class();
    j["src_ln"] = n.src_ln;
    j["last_path"] = n.last_path;
    j["next_path"] = n.next_path;
    j["from_choice_path"] = n.from_choice_path;
    j["is_jump_after_choice"] = n.is_jump_after_choice;
    if (!n.is_line())
        return j;
    const auto& l = static_cast<const FFLine&>(n);
    j["current_cg"] = l.current_cg;
    j["current_music"] = l.current_music;
    j["current_sounds"] = l.current_sounds;
    j["videos_to_load"] = l.videos_to_load;
    j["transition"] = l.transition;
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

std::vector<std::string> story_files(const std::string& input) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(input, ec))
        return {input};
    for (auto it = fs::recursive_directory_iterator(input, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".flfl")
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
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

int story_check(const std::vector<std::string>& inputs) {
    int status = 0;
    for (const std::string& input : inputs) {
        for (const std::string& file : story_files(input)) {
            std::string text, error;
            if (!StoryLoader::read_text(file, text, error)) {
                diagnose(file, 0, "cannot read: " + error);
                status = 1;
                continue;
            }
            FFParser parser;
            FFParseResult result = parser.to_event(text, file);
            for (const auto& e : result.errors)
                diagnose(file, e.ln, e.msg);
            if (!result.errors.empty() || result.event == nullptr)
                status = 1;
        }
    }
    return status;
}

int story_dump(const std::string& file) {
    LoadedStory story = load_any(file);
    if (!story.readable)
        return 1;
    ordered_json j;
    j["name"] = story.tree ? story.tree->name : "";
    j["locale"] = story.tree ? story.tree->locale : "";
    ordered_json headers = ordered_json::object();
    if (story.tree)
        for (const auto& [key, value] : story.tree->headers)
            headers[key.to_string()] = value_json(value);
    j["headers"] = std::move(headers);
    ordered_json errors = ordered_json::array();
    for (const auto& e : story.errors)
        errors.push_back({{"ln", e.ln}, {"msg", e.msg}});
    j["errors"] = std::move(errors);
    ordered_json nodes = ordered_json::array();
    if (story.tree)
        walk(*story.tree, [&](const FFNode& n) { nodes.push_back(node_json(n)); });
    j["nodes"] = std::move(nodes);
    std::cout << j.dump(2) << '\n';
    return story.errors.empty() && story.tree ? 0 : 1;
}

int story_shape(const std::string& root) {
    struct Shape {
        std::string file;
        std::vector<std::pair<std::string, std::string>> nodes; // relative path, kind
        std::vector<int> lines;
    };
    fs::path stories = fs::path(root) / "stories";
    std::error_code ec;
    std::set<std::string> locales;
    // story key (type/name) -> locale -> file
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const auto& locale_dir : fs::directory_iterator(stories, ec)) {
        if (!locale_dir.is_directory())
            continue;
        std::string locale = locale_dir.path().filename().string();
        locales.insert(locale);
        for (const std::string& file : story_files(locale_dir.path().string()))
            files[fs::relative(file, locale_dir.path()).string()][locale] = file;
    }
    if (ec) {
        diagnose(stories.string(), 0, "cannot read: " + ec.message());
        return 1;
    }
    int status = 0;
    for (const auto& [key, by_locale] : files) {
        for (const std::string& locale : locales) {
            if (!by_locale.count(locale)) {
                diagnose(
                    (stories / locale / key).string(), 0,
                    fmt::format("story missing in {} (present in {})", locale, by_locale.begin()->first));
                status = 1;
            }
        }
        std::map<std::string, Shape> shapes;
        for (const auto& [locale, file] : by_locale) {
            LoadedStory story = load_any(file);
            if (story.tree == nullptr) {
                for (const auto& e : story.errors)
                    diagnose(file, e.ln, e.msg);
                status = 1;
                continue;
            }
            Shape& shape = shapes[locale];
            shape.file = file;
            walk(*story.tree, [&](const FFNode& n) {
                shape.nodes.emplace_back(n.get_path_without_root(), n.get_class());
                shape.lines.push_back(n.src_ln);
                if (n.kind() == FFNode::Kind::CHOICE)
                    shape.nodes.back().second +=
                        fmt::format(" of {} options", static_cast<const FFChoice&>(n).items.size());
            });
        }
        if (shapes.empty())
            continue;
        auto reference = shapes.find(FFParser::FALLBACK_LOCALE);
        if (reference == shapes.end())
            reference = shapes.begin();
        const Shape& ref = reference->second;
        for (const auto& [locale, shape] : shapes) {
            if (locale == reference->first)
                continue;
            size_t n = std::min(ref.nodes.size(), shape.nodes.size());
            size_t i = 0;
            while (i < n && ref.nodes[i] == shape.nodes[i])
                ++i;
            if (i == n && ref.nodes.size() == shape.nodes.size())
                continue;
            status = 1;
            std::string detail;
            int line = 0;
            if (i < n) {
                line = shape.lines[i];
                detail = fmt::format("node \"{}\" {} here, but \"{}\" {} in {}", shape.nodes[i].first,
                                     shape.nodes[i].second, ref.nodes[i].first, ref.nodes[i].second,
                                     reference->first);
            } else if (i < shape.nodes.size()) {
                line = shape.lines[i];
                detail = fmt::format("node \"{}\" {} is not in {}", shape.nodes[i].first,
                                     shape.nodes[i].second, reference->first);
            } else {
                detail = fmt::format("node \"{}\" {} of {} is missing here", ref.nodes[i].first,
                                     ref.nodes[i].second, reference->first);
            }
            diagnose(shape.file, line, "tree shape differs from " + reference->first + ": " + detail);
        }
    }
    return status;
}
