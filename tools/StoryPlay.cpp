#include "StoryPlay.h"

#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFFunctionTable.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/FFText.h"
#include "StoryMachine/SpeakersData.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryListener.h"
#include "StoryMachine/StoryLoader.h"

#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/TranslationServer.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Checks answered from the --seen list: has_seen and has_not_seen of an event name ("%name" or "name").
class SeenList : public FFFunctionTable {
public:
    explicit SeenList(const std::vector<std::string>& seen) {
        for (const std::string& name : seen)
            seen_.insert(strip(name));
    }
    bool has_function(std::string_view name) const override {
        return name == "has_seen" || name == "has_not_seen";
    }
    bool call(std::string_view name, const eng::Array& args, eng::Variant& result,
              std::string& error) override {
        if (args.empty() || !args[0].is_string()) {
            error = std::string(name) + " takes an event name";
            return false;
        }
        bool seen = seen_.count(strip(args[0].str())) > 0;
        result = name == "has_seen" ? seen : !seen;
        return true;
    }

private:
    static std::string strip(const std::string& name) {
        return name.starts_with('%') ? name.substr(1) : name;
    }
    std::set<std::string> seen_;
};

// Shows what the presentation would: lines with their speakers, numbered options, and the pictures and
// commands in brackets.
class TerminalListener : public eng::Node, public StoryListener<TerminalListener> {
    ENG_CLASS(TerminalListener, eng::Node)
public:
    TerminalListener(std::istream& in, std::ostream& out, Story& story)
        : eng::Node("TerminalListener"), in_(in), out_(out), story_(story) {
        add_to_group(Story::LISTENER_GROUP);
    }
    static void bind_methods(eng::MethodTable& t) {
        t.bind<&TerminalListener::mc_name_input>("mc_name_input");
    }

    void dialog(const Speaker&, const std::string& name, const std::string& message) override {
        out_ << (name.empty() ? message : name + ": " + message) << '\n';
    }
    void choice(const std::vector<std::string>& messages) override {
        int number = 0;
        for (const std::string& message : messages)
            out_ << "  " << ++number << ") " << message << '\n';
    }
    void mc_name_input() {
        out_ << "[your name, Enter keeps " << story_.data.get("mc_name").as_string() << "]: " << std::flush;
        std::string line;
        if (std::getline(in_, line) && !FFText::trim(line).empty())
            story_.data.set("mc_name", std::string(FFText::trim(line)));
    }
    void excute_story_node(const FFNode& node, bool) override {
        if (node.kind() == FFNode::Kind::CG) {
            const auto& cg = static_cast<const FFCG&>(node);
            out_ << '[' << (cg.is_video ? "video: " : "picture: ") << cg.cg_name
                 << (cg.transition.empty() ? "" : ", " + cg.transition.str()) << "]\n";
        } else if (node.kind() == FFNode::Kind::COMMAND) {
            out_ << describe(static_cast<const FFCommand&>(node)) << '\n';
        }
    }

private:
    static std::string describe(const FFCommand& command) {
        std::string args;
        for (const eng::Variant& p : command.parameters)
            args += (args.empty() ? "" : ", ") + p.to_string();
        const FFString& f = command.function;
        if (f == "play_music")
            return "[music: " + args + "]";
        if (f == "stop_music")
            return "[music stops]";
        if (f == "play_sound")
            return "[sound: " + args + "]";
        if (f == "stop_sound")
            return args.empty() ? "[sounds stop]" : "[sound stops: " + args + "]";
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string.
        std::string out(1, '[');
        out += f.view();
        if (!args.empty())
            out.append(": ").append(args);
        return out += ']';
    }

    std::istream& in_;
    std::ostream& out_;
    Story& story_;
};

std::shared_ptr<FFEvent> read_file(const std::string& file) {
    std::string data, error;
    if (!StoryLoader::read_text(file, data, error)) {
        std::cerr << file << ":0: cannot read: " << error << '\n';
        return nullptr;
    }
    if (FFStoredForm::has_magic(data))
        return std::shared_ptr<FFEvent>(StoryLoader::load_bytes(data, file).release());
    FFParser parser;
    FFParseResult result = parser.to_event(data, file);
    for (const auto& e : result.errors)
        std::cerr << file << ':' << e.ln << ": " << e.msg << '\n';
    if (!result.event)
        return nullptr;
    StoryLoader::resolve_escapes(*result.event);
    return std::shared_ptr<FFEvent>(result.event.release());
}

// The MC entry, and an entry for every actor whose name has a translation.
void fill_speakers(SpeakersData& speakers, const FFEvent& root, const eng::TranslationServer& translations) {
    speakers.add_speaker(Speaker("MC"));
    std::vector<const FFEvent*> todo{&root};
    while (!todo.empty()) {
        const FFEvent* event = todo.back();
        todo.pop_back();
        for (const auto& line : event->lines)
            if (line->kind() == FFNode::Kind::DIALOG) {
                const std::string actor = static_cast<const FFDialog&>(*line).actor.str();
                if (!actor.empty() && !speakers.get_speaker(actor) && translations.translate(actor + ":name"))
                    speakers.add_speaker(Speaker(actor));
            }
        for (const auto& child : event->events)
            todo.push_back(child.get());
    }
}

} // namespace

int StoryPlay::run(std::istream& in, std::ostream& out) {
    // The runner's traces of checks stay out of the way; its errors still reach stderr.
    eng::Console::Sink previous =
        eng::Console::set_sink([](eng::Console::Stream stream, std::string_view line) {
            if (stream == eng::Console::Stream::ERR)
                std::cerr << line << '\n';
        });
    struct RestoreSink {
        eng::Console::Sink sink;
        ~RestoreSink() { eng::Console::set_sink(std::move(sink)); }
    } restore{std::move(previous)};

    eng::SceneTree scene;
    auto* story = scene.get_root()->create_child<Story>();
    if (!resource_root.empty())
        story->set_resource_root(resource_root);

    eng::TranslationServer translations;
    std::error_code ec;
    fs::path catalogues = fs::path(story->get_resource_root()) / "localization";
    if (!fs::is_directory(catalogues, ec))
        catalogues = "content/localization";
    if (fs::is_directory(catalogues, ec))
        translations.load_folder(catalogues.string());
    translations.set_locale(locale.empty() ? translations.get_fallback_locale() : locale, false);
    story->set_translation_server(&translations);
    if (const std::string* mc = translations.translate("MC:name"))
        story->data.set("mc_name", *mc);

    SeenList checks(seen);
    story->set_function_table(&checks);

    bool is_file = fs::is_regular_file(target, ec);
    std::shared_ptr<const FFEvent> tree;
    if (is_file) {
        tree = read_file(target);
    } else {
        tree = story->get_event(target);
        if (!tree)
            std::cerr << "No story (" << target << ")\n";
    }
    if (!tree)
        return 1;

    auto* speakers = scene.get_root()->create_child<SpeakersData>();
    fill_speakers(*speakers, *tree, translations);
    scene.get_root()->create_child<TerminalListener>(in, out, *story);

    std::string title = tree->headers.get("title").as_array().empty()
                            ? tree->name.str()
                            : tree->headers.get("title").as_array()[0].to_string();
    out << "== " << title << " (" << story->get_locale() << ")\n"
        << "   Enter: on   b: back   a number: pick   q: quit\n";
    if (is_file)
        story->start_from_event(std::const_pointer_cast<FFEvent>(tree), true);
    else
        story->start_from_event_name(target);

    while (story->is_running()) {
        const FFNode* current = story->get_current_node();
        const bool menu = current->kind() == FFNode::Kind::CHOICE;
        out << (menu ? "pick> " : "> ") << std::flush;
        std::string input;
        if (!std::getline(in, input))
            break;
        std::string_view command = FFText::trim(input);
        if (command == "q")
            return 0;
        if (command == "b") {
            story->rollback_to_pause();
            // Back at the event itself: show its first line again.
            const FFNode* now = story->get_current_node();
            if (now && now->kind() == FFNode::Kind::EVENT && !now->last) {
                out << "(this is the beginning)\n";
                story->forward_to_pause();
            }
            continue;
        }
        if (command.empty()) {
            if (menu)
                out << "(pick an option by its number)\n";
            else
                story->forward_to_pause();
            continue;
        }
        int number = 0;
        auto [end, error] = std::from_chars(command.data(), command.data() + command.size(), number);
        const auto* choice = menu ? static_cast<const FFChoice*>(current) : nullptr;
        if (error != std::errc() || end != command.data() + command.size() || !choice || number < 1 ||
            number > static_cast<int>(choice->items.size())) {
            out << "(Enter: on   b: back   a number: pick   q: quit)\n";
            continue;
        }
        story->select_choice_item_index(number - 1);
        const FFNode* now = story->get_current_node();
        if (now && now->kind() != FFNode::Kind::CHOICE && !now->should_pause(true))
            story->forward_to_pause();
    }
    if (!story->is_running())
        out << "== The end.\n";
    return 0;
}
