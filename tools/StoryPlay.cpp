/*
 * Plays a story in the terminal. The run method builds a scene holding a Story, gives it
 * translations and a table that answers its checks, loads the tree from a script file or by event
 * name, and attaches a listener that prints what the story emits. A loop then reads one input line
 * at a time and turns it into a step on, a step back or a choice. The listener and the loop share
 * one input stream, so a name prompt takes its answer before the loop reads again. The function
 * table, translations and speakers must be in place before the story starts, because starting it
 * may already run nodes.
 */
#include "StoryPlay.h"

#include "SimLogic/ConditionParser/SimStoryFunctions.h"
#include "SimLogic/Content/SimContentLoader.h"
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

// Checks: has_seen and has_not_seen answer true and false for the --seen events ("%name" or "name");
// everything else is asked of the city when there is one. Without a city a check that needs one cannot
// be decided: it counts as false, and the player is told once per function.
class PlayChecks : public FFFunctionTable {
public:
    // `city` may be null and is not owned. Names are stripped when stored here and again when
    // looked up, so "%d1" and "d1" are the same event.
    PlayChecks(const std::vector<std::string>& seen, FFFunctionTable* city, std::ostream& out)
        : city_(city), out_(out) {
        for (const std::string& name : seen)
            seen_.insert(strip(name));
    }
    // Without a city every name is claimed as known, so that an undecidable check reaches call()
    // and gets its answer there.
    bool has_function(std::string_view name) const override {
        return name == "has_seen" || name == "has_not_seen" || !city_ || city_->has_function(name);
    }
    bool call(std::string_view name, const eng::Array& args, eng::Variant& result,
              std::string& error) override {
        if (name == "has_seen" || name == "has_not_seen") {
            // A missing or non-string argument is reported through `error` with a false return.
            // This is checked first, so args[0] is never read from an empty array.
            if (args.empty() || !args[0].is_string()) {
                error = std::string(name) + " takes an event name";
                return false;
            }
            // One lookup serves both functions: for an event given with --seen, has_seen becomes
            // true and has_not_seen false.
            if (seen_.count(strip(args[0].str()))) {
                result = name == "has_seen";
                return true;
            }
            // An event outside --seen is answered here only without a city: has_seen false,
            // has_not_seen true. With a city the call falls through, so the city's own record
            // decides.
            if (!city_) {
                result = name == "has_not_seen";
                return true;
            }
        }
        if (city_)
            return city_->call(name, args, result, error);
        // insert() tells whether the name is new, so a check repeated on every menu prints its
        // notice once.
        if (undecided_.insert(std::string(name)).second)
            out_ << "   (" << name << " cannot be decided without a city: it counts as false)\n";
        // Returning true means the check was answered, so an undecidable check is a false result
        // and not an error.
        result = false;
        return true;
    }

private:
    static std::string strip(const std::string& name) {
        return name.starts_with('%') ? name.substr(1) : name;
    }
    FFFunctionTable* city_;
    std::ostream& out_;
    std::set<std::string> seen_;
    std::set<std::string> undecided_;
};

// The player's own texts, in the story's language where the catalogues have them.
class PlayerTexts {
public:
    explicit PlayerTexts(const eng::TranslationServer& translations) : translations_(translations) {}
    // The key is looked up with the prefix "StoryPlay:", so "help" reads "StoryPlay:help". Where
    // the catalogues have no entry, the English text passed by the caller is used.
    std::string operator()(std::string_view key, std::string_view english) const {
        const std::string* text = translations_.translate(std::string("StoryPlay:").append(key));
        return text ? *text : std::string(english);
    }

private:
    const eng::TranslationServer& translations_;
};

// Shows what the presentation would: lines with their speakers, numbered options, and the pictures and
// commands in brackets. Going back shows the picture, music and sounds of the line it lands on.
class TerminalListener : public eng::Node, public StoryListener<TerminalListener> {
    ENG_CLASS(TerminalListener, eng::Node)
public:
    TerminalListener(std::istream& in, std::ostream& out, Story& story, const PlayerTexts& texts)
        : eng::Node("TerminalListener"), in_(in), out_(out), story_(story), texts_(texts) {
        add_to_group(Story::LISTENER_GROUP);
        // The handler captures `this`, so the connection is kept and the destructor cuts it. It
        // records the direction of each step, which dialog(), choice() and the name prompt rely
        // on.
        direction_ = story.node_excuting.connect([this](const FFNode*, bool obverse) { forward_ = obverse; });
    }
    ~TerminalListener() override { direction_.disconnect(); }
    static void bind_methods(eng::MethodTable& t) {
        t.bind<&TerminalListener::mc_name_input>("mc_name_input");
    }

    // An empty picture name leaves the wanted picture as it was. Empty music or an empty sound
    // list is taken over instead, and show_restored() reports it as stopped.
    void set_cg(std::string_view cg) override {
        if (!cg.empty())
            wanted_.cg = std::string(cg);
    }
    void set_music(std::string_view music) override { wanted_.music = std::string(music); }
    void set_sounds(const std::vector<std::string>& sounds) override { wanted_.sounds = sounds; }

    void dialog(const Speaker&, const std::string& name, const std::string& message) override {
        show_restored();
        out_ << (name.empty() ? message : name + ": " + message) << '\n';
    }
    // Options are numbered from 1 for the player; run() subtracts 1 before it selects the item.
    void choice(const std::vector<std::string>& messages) override {
        show_restored();
        int number = 0;
        for (const std::string& message : messages)
            out_ << "  " << ++number << ") " << message << '\n';
    }
    void mc_name_input() {
        // Going back over the prompt keeps the name given; asking again would eat the next key.
        if (!forward_)
            return;
        std::string prompt = texts_("name_prompt", "your name, Enter keeps {name}");
        const std::string mc = story_.data.get("mc_name").as_string();
        // The placeholder "{name}" is 6 characters long. With the name Ana the English prompt
        // becomes "your name, Enter keeps Ana". A translation without the placeholder is printed
        // as it is.
        if (size_t at = prompt.find("{name}"); at != std::string::npos)
            prompt.replace(at, 6, mc);
        out_ << '[' << prompt << "]: " << std::flush;
        std::string line;
        // Blank input or the end of the input leaves mc_name unchanged; otherwise the name is
        // stored without its surrounding spaces.
        if (std::getline(in_, line) && !FFText::trim(line).empty())
            story_.data.set("mc_name", std::string(FFText::trim(line)));
    }
    // Nodes print only on the way forward. On the way back they would appear in reverse, so
    // show_restored() gives the resulting scene once, before the next line or menu.
    void excute_story_node(const FFNode& node, bool obverse) override {
        if (!obverse)
            return;
        if (node.kind() == FFNode::Kind::CG) {
            const auto& cg = static_cast<const FFCG&>(node);
            out_ << '[' << texts_(cg.is_video ? "video" : "picture", cg.is_video ? "video" : "picture")
                 << ": " << cg.cg_name << (cg.transition.empty() ? "" : ", " + cg.transition.str()) << "]\n";
            wanted_.cg = cg.cg_name.str();
        } else if (node.kind() == FFNode::Kind::COMMAND) {
            out_ << describe(static_cast<const FFCommand&>(node)) << '\n';
        }
        // What is wanted counts as seen after every forward step. If song A gave way to song B and
        // the player goes back, shown_ holds B and wanted_ holds A, so "[music: A]" is printed.
        shown_ = wanted_;
    }

private:
    struct Scene {
        std::string cg, music;
        std::vector<std::string> sounds;
    };

    // After a step back, what differs from what the player last saw.
    void show_restored() {
        // Going forward, the nodes have announced their own changes, so printing the differences
        // here would tell them twice.
        if (forward_)
            return;
        if (wanted_.cg != shown_.cg)
            out_ << '[' << texts_("picture", "picture") << ": " << wanted_.cg << "]\n";
        if (wanted_.music != shown_.music)
            out_ << '['
                 << (wanted_.music.empty() ? texts_("music_stops", "music stops")
                                           : texts_("music", "music") + ": " + wanted_.music)
                 << "]\n";
        if (wanted_.sounds != shown_.sounds) {
            std::string list;
            for (const std::string& sound : wanted_.sounds)
                list += (list.empty() ? "" : ", ") + sound;
            out_ << '['
                 << (list.empty() ? texts_("sounds_stop", "sounds stop")
                                  : texts_("sounds", "sounds") + ": " + list)
                 << "]\n";
        }
        // Brings the two scenes level, so the next step back reports only what changed since this
        // one.
        shown_ = wanted_;
    }

    // Builds the bracketed text for a command, its parameters joined with ", ". Music and sound
    // commands get translated wording; any other command shows its function name, followed by its
    // parameters if it has some.
    std::string describe(const FFCommand& command) const {
        std::string args;
        for (const eng::Variant& p : command.parameters)
            args += (args.empty() ? "" : ", ") + p.to_string();
        const FFString& f = command.function;
        if (f == "play_music")
            return "[" + texts_("music", "music") + ": " + args + "]";
        if (f == "stop_music")
            return "[" + texts_("music_stops", "music stops") + "]";
        if (f == "play_sound")
            return "[" + texts_("sound", "sound") + ": " + args + "]";
        // Without parameters the command is told as all sounds stopping, with parameters as those
        // sounds stopping.
        if (f == "stop_sound")
            return args.empty() ? "[" + texts_("sounds_stop", "sounds stop") + "]"
                                : "[" + texts_("sound_stops", "sound stops") + ": " + args + "]";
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
    const PlayerTexts& texts_;
    eng::Connection direction_;
    // Starts as true so that the first line is not taken for a step back.
    bool forward_ = true;
    // wanted_ is the scene the story has asked for, shown_ the one the player was last told about.
    Scene wanted_, shown_;
};

std::shared_ptr<FFEvent> read_file(const std::string& file) {
    std::string data, error;
    if (!StoryLoader::read_text(file, data, error)) {
        std::cerr << file << ":0: cannot read: " << error << '\n';
        return nullptr;
    }
    // A stored tree is recognised by its leading bytes and not by the file name, and skips the
    // parser.
    if (FFStoredForm::has_magic(data))
        return std::shared_ptr<FFEvent>(StoryLoader::load_bytes(data, file).release());
    FFParser parser;
    FFParseResult result = parser.to_event(data, file);
    // Parser errors do not end the play by themselves: a script that still yields a tree is played
    // after they are listed.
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
    // A stack of events still to visit replaces recursion, so nested events at any depth are
    // covered. The pointers stay valid because the root owns its children.
    std::vector<const FFEvent*> todo{&root};
    while (!todo.empty()) {
        const FFEvent* event = todo.back();
        todo.pop_back();
        for (const auto& line : event->lines)
            if (line->kind() == FFNode::Kind::DIALOG) {
                const std::string actor = static_cast<const FFDialog&>(*line).actor.str();
                // The lookup before adding keeps an actor who speaks many lines to a single entry.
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
            // A hub going back to its menu is the walk doing its work, not a fault to show.
            if (stream == eng::Console::Stream::ERR && line != Story::JUMP_BACK_MESSAGE)
                std::cerr << line << '\n';
        });
    // Puts the former sink back on every way out of run(), including the early returns. It is
    // declared before the scene, so the scene is torn down while the filter is still in place.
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
    // The catalogues of the resource root come first; without that folder, content/localization
    // under the working directory is tried.
    fs::path catalogues = fs::path(story->get_resource_root()) / "localization";
    if (!fs::is_directory(catalogues, ec))
        catalogues = "content/localization";
    if (fs::is_directory(catalogues, ec))
        translations.load_folder(catalogues.string());
    translations.set_locale(locale.empty() ? translations.get_fallback_locale() : locale, false);
    story->set_translation_server(&translations);
    // Gives the player a default name in the chosen language before the story starts, which the
    // name prompt then offers to keep.
    if (const std::string* mc = translations.translate("MC:name"))
        story->data.set("mc_name", *mc);

    // The city of the resource root decides the checks as the game would, at the start of a new game.
    std::unique_ptr<SimStoryFunctions> city_checks;
    SimContentLoader::Result city;
    if (fs::is_regular_file(fs::path(story->get_resource_root()) / SimContentLoader::SIM_DIR /
                                SimContentLoader::SIM_FILE,
                            ec))
        city = SimContentLoader::load_content(story->get_resource_root());
    if (city.ok()) {
        // The scene takes over the Sim, and the check functions work on it by reference.
        Sim* sim = scene.get_root()->add_child(std::move(city.sim));
        city_checks = std::make_unique<SimStoryFunctions>(*sim);
    }
    PlayChecks checks(seen, city_checks.get(), out);
    story->set_function_table(&checks);

    // A target that is an existing file is read directly; anything else is taken as an event name
    // and asked of the story.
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
    const PlayerTexts texts(translations);
    const std::string help = texts("help", "Enter: on   b: back   a number: pick   q: quit");
    scene.get_root()->create_child<TerminalListener>(in, out, *story, texts);

    // The first value of the title header is shown, or the event's own name when the header has
    // none.
    std::string title = tree->headers.get("title").as_array().empty()
                            ? tree->name.str()
                            : tree->headers.get("title").as_array()[0].to_string();
    out << "== " << title << " (" << story->get_locale() << ")\n"
        << "   " << help << '\n'
        << "   "
        << (city_checks ? "(checks: the city of " + story->get_resource_root() + ", as a new game starts)"
                        : std::string("(checks: no city here; only has_seen and has_not_seen, from --seen)"))
        << '\n';
    if (is_file)
        story->start_from_event(std::const_pointer_cast<FFEvent>(tree), true);
    else
        story->start_from_event_name(target);

    while (story->is_running()) {
        const FFNode* current = story->get_current_node();
        const bool menu = current->kind() == FFNode::Kind::CHOICE;
        out << (menu ? "pick> " : "> ") << std::flush;
        std::string input;
        // The end of the input leaves the loop with the story still running, so "The end." is not
        // printed, yet the exit code is 0.
        if (!std::getline(in, input))
            break;
        std::string_view command = FFText::trim(input);
        if (command == "q")
            return 0;
        if (command == "b") {
            story->rollback_to_pause();
            // Back at the event itself: show its first line again.
            const FFNode* now = story->get_current_node();
            // An event node with nothing before it has no line to show, so the story is stepped
            // forward to the first pause.
            if (now && now->kind() == FFNode::Kind::EVENT && !now->last) {
                out << '(' << texts("beginning", "this is the beginning") << ")\n";
                story->forward_to_pause();
            }
            continue;
        }
        if (command.empty()) {
            if (menu)
                out << '(' << texts("pick", "pick an option by its number") << ")\n";
            else
                story->forward_to_pause();
            continue;
        }
        int number = 0;
        auto [end, error] = std::from_chars(command.data(), command.data() + command.size(), number);
        const auto* choice = menu ? static_cast<const FFChoice*>(current) : nullptr;
        // The whole input must be a number within the menu's range. With three options "2" selects
        // index 1, while "0", "4", "2x", a number too large for int, or any number outside a menu
        // shows the help and changes nothing.
        if (error != std::errc() || end != command.data() + command.size() || !choice || number < 1 ||
            number > static_cast<int>(choice->items.size())) {
            out << '(' << help << ")\n";
            continue;
        }
        story->select_choice_item_index(number - 1);
        const FFNode* now = story->get_current_node();
        // A choice may land on a node that does not wait for the player, so the walk goes on to
        // the next pause. A menu or a pausing node stays current, as stepping on would skip it.
        if (now && now->kind() != FFNode::Kind::CHOICE && !now->should_pause(true))
            story->forward_to_pause();
    }
    if (!story->is_running())
        out << "== " << texts("the_end", "The end.") << '\n';
    return 0;
}
