/*
 * Plays a script of text commands against a loaded copy of the game's simulation and answers in
 * JSON on one stream, with faults on the other. open() loads the content, checks the story
 * scripts, builds the store, story runner and sim as nodes of one tree and ties them together with
 * callbacks; it has to succeed before run(), whose commands use those nodes without testing them
 * for null. run() strips each line, hands it to command(), which picks a handler by the first
 * word, and then steps the tree by a frame. Handlers share one contract: true when done, or false
 * with the reason in `error`, which ends the script. Messages from the sim collect in `messages_`
 * until a command prints them.
 */
#include "SimSandbox.h"

#include "Global/Persistent/Persistent.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Characters/Faction.h"
#include "SimLogic/Characters/Jail.h"
#include "SimLogic/Club/AP.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Club/ClubUpgrade.h"
#include "SimLogic/Club/ClubUpgrades.h"
#include "SimLogic/Club/Funds.h"
#include "SimLogic/Club/Home.h"
#include "SimLogic/Club/MC.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/ConditionParser/Results.h"
#include "SimLogic/ConditionParser/SimStoryFunctions.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "SimLogic/Events/Interaction.h"
#include "SimLogic/Events/TeamEvent.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/Locations/Locations.h"
#include "SimLogic/SimGame/Sim.h"
#include "SimLogic/SimGame/SimState.h"
#include "SimLogic/Time/Time.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryLoader.h"
#include "engine/core/Console.h"
#include "engine/core/TextTrim.h"
#include "engine/io/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Seconds the tree clock moves on per step: once at the end of open() and once after each command
// that succeeds. A script of 60 good commands thus covers about one second.
constexpr double FRAME = 1.0 / 60.0;

// Splits on runs of whitespace, with no quoting, so a name given to a command cannot contain a
// space.
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A "#" at the start or after a space begins a comment.
std::string strip(const std::string& line) {
    // With no comment found, npos makes the substr below take the whole line.
    size_t cut = std::string::npos;
    // For "buy sofa # cheap" the cut is at 9, which leaves "buy sofa" after trimming. In "a#b" the
    // sign follows a letter, so the text stays whole. Quotes are not looked at: a "#" after a
    // space cuts there too.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            cut = i;
            break;
        }
    // Trimming "\r" matters for scripts with Windows line ends: getline leaves it on, and a blank
    // line would otherwise not count as empty in run().
    return std::string(eng::TextTrim::trim(std::string_view(line).substr(0, cut), " \t\r"));
}

// The sim node of class T (`what` in the message) named by the second word of a command of `count`
// words; null with the error when the words do not fit the usage or no such node has that name.
template <class T>
T* node_arg(const Sim& sim, const std::vector<std::string>& words, size_t count, const char* usage,
            const char* what, std::string& error) {
    // `count` includes the command word itself, so "visit LOCATION" is 2.
    if (words.size() != count) {
        error = usage;
        return nullptr;
    }
    // The cast gives null both for an unknown name and for a node of another class, so the two
    // cases share one message.
    auto* node = dynamic_cast<T*>(sim.find_sim_node(words[1]));
    if (!node)
        error = fmt::format("no {} named {}", what, words[1]);
    return node;
}

} // namespace

// The console sink is global and captures `this`, so it must be put back before this object is
// gone; the destructor does that with the sink kept here.
SimSandbox::SimSandbox(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    // Standard output carries only what the commands print; the game's console lines go with the errors.
    previous_sink_ =
        eng::Console::set_sink([this](eng::Console::Stream, std::string_view line) { err_ << line << '\n'; });
    // mkdtemp replaces the X's in the string it is given, hence the writable copy. If it fails,
    // `temp_dir_` stays empty, and open() refuses to go on.
    std::string pattern = (fs::temp_directory_path() / "lantrens-sandbox-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        temp_dir_ = pattern;
}

// The body runs before the members are destroyed, so console lines written while the tree is torn
// down already go to the earlier sink.
SimSandbox::~SimSandbox() {
    eng::Console::set_sink(previous_sink_);
    if (!temp_dir_.empty()) {
        // The error_code form reports a failed removal without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(temp_dir_, ec);
    }
}

// Goes on after a faulty file, so one run lists the errors of all the scripts it reaches. If the
// stories folder cannot be opened, the loop does not start and the answer is true.
bool SimSandbox::check_stories(const std::string& content_dir) {
    const fs::path stories = fs::path(content_dir) / Story::STORIES_DIR;
    std::error_code ec;
    bool sound = true;
    for (auto it = fs::recursive_directory_iterator(stories, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // extension() returns the dot as well, so one is put before the constant.
        if (!it->is_regular_file(ec) || it->path().extension() != std::string(".") + Story::EXTENSION)
            continue;
        const std::string file = it->path().string();
        std::string data, error;
        if (!StoryLoader::read_text(file, data, error)) {
            // No line is to blame when a file cannot be read; 0 keeps the "file:line: message"
            // form of the parse errors.
            err_ << file << ":0: cannot read: " << error << '\n';
            sound = false;
            continue;
        }
        // Scripts already in the stored form are not source text, so the parser is not run on
        // them.
        if (FFStoredForm::has_magic(data))
            continue;
        FFParser parser;
        for (const auto& e : parser.to_event(data, file).errors) {
            err_ << file << ':' << e.ln << ": " << e.msg << '\n';
            sound = false;
        }
    }
    return sound;
}

bool SimSandbox::open(const std::string& content_dir, const std::string& store_path,
                      const std::string& locale) {
    if (temp_dir_.empty()) {
        err_ << "cannot make a temporary folder\n";
        return false;
    }
    // Whatever the game would write for the player goes to the temporary folder.
    setenv("LANTRENS_DOCUMENTS_DIR", (fs::path(temp_dir_) / "Documents").c_str(), 1);
    // Both variables are set for the whole process, replacing values already there (the final 1),
    // and before the content is loaded and the store is made.
    setenv("XDG_DATA_HOME", (fs::path(temp_dir_) / "data").c_str(), 1);

    // `loaded` owns the sim until it is moved into the tree further down, so the early returns
    // before that free it.
    SimContentLoader::Result loaded = SimContentLoader::load_content(content_dir);
    if (!loaded.ok()) {
        err_ << SimContentLoader::report(loaded.diagnostics);
        return false;
    }
    // The runner compiles a source folder's scripts as it loads them; a broken one stops the run here.
    if (!check_stories(content_dir))
        return false;

    eng::Node* root = tree_.get_root();
    // The default store lies in the temporary folder and goes with it in the destructor; a store
    // given by path is outside that cleanup.
    const std::string store_file =
        store_path.empty()
            ? (fs::path(temp_dir_) / Persistent::DEFAULT_DIR_NAME / Persistent::DEFAULT_FILE_NAME).string()
            : store_path;
    translations_.load_folder((fs::path(content_dir) / "localization").string());
    // A locale is checked against the loaded ones only when there are some. Content without
    // translations therefore accepts any locale name instead of failing.
    if (!locale.empty() && !translations_.get_loaded_locales().empty()) {
        // Inside this block `loaded` is the list of locales and hides the content result of the
        // same name.
        const eng::StringArray loaded = translations_.get_loaded_locales();
        if (std::find(loaded.begin(), loaded.end(), locale) == loaded.end()) {
            err_ << "no translations for locale " << locale << " in " << content_dir << "/localization\n";
            return false;
        }
    }
    translations_.set_locale(locale.empty() ? translations_.get_fallback_locale() : locale, false);
    // The root owns the nodes added here; `store_`, `story_` and `sim_` are plain pointers that
    // hold as long as the nodes stay in `tree_`.
    store_ = root->add_child(std::make_unique<Persistent>(store_file));
    store_->set_name("Persistent");
    story_ = root->create_child<Story>();
    story_->set_name("Story");
    story_->set_resource_root(content_dir);
    story_->set_translation_server(&translations_);

    sim_ = root->add_child(std::move(loaded.sim));
    // Built on the sim, so it comes after the sim has its place in the tree, and is kept in a
    // member because the story is given only a raw pointer to it.
    functions_ = std::make_unique<SimStoryFunctions>(*sim_);
    story_->set_function_table(functions_.get());

    // The wiring the game's root makes, to the runner, the store and a recorder of the messages.
    sim_->start_story = [this](const std::string& name) { return story_->start_from_event_name(name); };
    // A story can end without a root event; listeners of the sim then get an empty name.
    story_->event_ended.connect([this](const FFEvent* root_event) {
        sim_->story_event_ended.emit(root_event ? root_event->name.str() : std::string());
    });
    sim_->persistent_set = [this](const std::string& section, const std::string& key,
                                  const eng::Variant& value) { store_->set_value(section, key, value); };
    sim_->persistent_get = [this](const std::string& section, const std::string& key,
                                  const eng::Variant& fallback) {
        return store_->get_value(section, key, fallback);
    };
    // Messages wait here until the "messages" command prints and clears them.
    sim_->new_message = [this](const std::string& text) { messages_.push_back(text); };
    sim_->translate = [this](const std::string& key) { return translations_.tr(key); };
    // This first frame lets calls deferred during the set-up run before the first command.
    tree_.step(FRAME);
    return true;
}

int SimSandbox::run(std::istream& script, const std::string& script_name) {
    int number = 0;
    for (std::string raw; std::getline(script, raw);) {
        ++number;
        const std::string line = strip(raw);
        if (line.empty())
            continue;
        std::string error;
        const bool done = command(line, error);
        // Flushed before an error is written, so that what the command printed comes ahead of the
        // error when both streams end in one place.
        out_.flush();
        if (!done) {
            err_ << script_name << ':' << number << ": " << error << '\n';
            return 1;
        }
        tree_.step(FRAME);
    }
    return 0;
}

// Needs a line with at least one word, since the first is read without a test; run() skips the
// lines that are empty after stripping.
bool SimSandbox::command(const std::string& line, std::string& error) {
    const std::vector<std::string> words = words_of(line);
    const std::string& verb = words.front();
    if (verb == "new-game") {
        sim_->reset();
        sim_->start_game();
        return true;
    }
    // The mark has to stand as a word of its own: "? f(x)" evaluates "f(x)", while "?f(x)" matches
    // no command and goes to the last line of this method.
    if (verb == "?")
        return run_condition(strip(line.substr(1)), true, error);
    if (verb == "start")
        return start_event(words, error);
    if (verb == "story-end") {
        if (!story_->is_running()) {
            error = "no story is playing";
            return false;
        }
        story_->end();
        return true;
    }
    if (verb == "press-slot")
        return press_slot(words, error);
    if (verb == "episode")
        return episode(words, error);
    if (verb == "visit")
        return visit(words, error);
    if (verb == "pass")
        return pass(error);
    if (verb == "state")
        return state(words, error);
    if (verb == "buy")
        return buy(words, error);
    if (verb == "team")
        return team(words, error);
    if (verb == "interactions")
        return interactions(words, error);
    if (verb == "jail")
        return jail(words, error);
    if (verb == "messages") {
        print_messages();
        return true;
    }
    // Whatever is no command is taken as a result call, so a mistyped command is reported in the
    // parser's words.
    return run_condition(line, false, error);
}

bool SimSandbox::run_condition(const std::string& line, bool precondition, std::string& error) {
    // The two libraries are different classes; the casts to their common base give both branches
    // one type. Names are looked up in the chosen library alone.
    const FuncLibrary& library = precondition ? static_cast<const FuncLibrary&>(Preconds::instance())
                                              : static_cast<const FuncLibrary&>(Results::instance());
    ConditionParser parser;
    ConditionParser::Result parsed = parser.parse_code_and_validate(line, library);
    if (!parsed.errors.empty() || parsed.conditions.size() != 1) {
        // One call a line: the parser's "#0: " numbering says nothing here.
        const std::string first = parsed.errors.substr(0, parsed.errors.find('\n'));
        // Cuts up to the first space: in "#0: bad name" it is at 3, so the text from 4, "bad
        // name", remains. Without a space, npos + 1 wraps to 0 and the line is kept whole.
        error = parsed.errors.empty() ? "expected one call" : first.substr(first.find(' ') + 1);
        return false;
    }
    const FuncCall& call = parsed.conditions.front();
    // A precondition is evaluated and its value printed next to the text of the call; a result
    // call acts on the sim and prints nothing here.
    if (precondition)
        out_ << eng::Json::stringify(eng::Dictionary{{"?", line}, {"value", call.eval(*sim_)}}) << '\n';
    else
        call.run(*sim_);
    return true;
}

// Starts the event by name without asking first whether it can be triggered; authors can thus jump
// to it directly. The option is accepted only as the third word.
bool SimSandbox::start_event(const std::vector<std::string>& words, std::string& error) {
    const bool no_story = words.size() == 3 && words[2] == "--no-story";
    if (words.size() != 2 && !no_story) {
        error = "usage: start EVENT [--no-story]";
        return false;
    }
    auto* event = dynamic_cast<Event*>(sim_->find_sim_node(words[1]));
    if (!event) {
        error = fmt::format("no event named {}", words[1]);
        return false;
    }
    if (no_story)
        event->start(false);
    else
        event->start();
    return true;
}

bool SimSandbox::press_slot(const std::vector<std::string>& words, std::string& error) {
    Location* location =
        node_arg<Location>(*sim_, words, 3, "usage: press-slot LOCATION INDEX", "location", error);
    if (!location)
        return false;
    size_t index = 0;
    try {
        // stoul throws for text without a leading number and for one too large. "-1" does not
        // throw but wraps to a huge index, which the range test below refuses.
        index = std::stoul(words[2]);
    } catch (const std::exception&) {
        error = fmt::format("slot index {} is not a number", words[2]);
        return false;
    }
    // Indexes count from 0. The range is tested before the slot is read, and a slot within range
    // may still be null, meaning no event.
    if (index >= location->slots.size() || !location->slots[index]) {
        error = fmt::format("tried pressed, but {} control's slot {} has no event", words[1], words[2]);
        return false;
    }
    // Missions and supports go through their panel, which starts them without a story.
    location->slots[index]->start();
    return true;
}

bool SimSandbox::episode(const std::vector<std::string>& words, std::string& error) {
    Location* location = node_arg<Location>(*sim_, words, 2, "usage: episode LOCATION", "location", error);
    if (!location)
        return false;
    if (!location->episode) {
        error = fmt::format("{} offers no episode", words[1]);
        return false;
    }
    location->episode->start();
    return true;
}

bool SimSandbox::visit(const std::vector<std::string>& words, std::string& error) {
    Location* location = node_arg<Location>(*sim_, words, 2, "usage: visit LOCATION", "location", error);
    if (!location)
        return false;
    if (location->type != Location::DISTRICT) {
        error = fmt::format("{} is not a district: only districts are visited", words[1]);
        return false;
    }
    sim_->location().visit(location);
    return true;
}

bool SimSandbox::pass(std::string& error) {
    Time& time = sim_->time();
    // A refusal is an error like any other, so a script that passes time once too often stops here
    // with status 1.
    if (time.is_last_period()) {
        error = "last period, cannot pass time.";
        return false;
    }
    time.pass_time(1);
    return true;
}

bool SimSandbox::state(const std::vector<std::string>& words, std::string& error) {
    if (words.size() > 2) {
        error = "usage: state [NAME]";
        return false;
    }
    if (words.size() == 1) {
        out_ << eng::Json::stringify(SimState::full(*sim_)) << '\n';
        return true;
    }
    // An empty optional means the name is unknown, which is kept apart from a known part, whatever
    // its value.
    std::optional<eng::Variant> part = SimState::part(*sim_, words[1]);
    if (!part) {
        error = fmt::format("{} is neither a sim node nor a part of the state", words[1]);
        return false;
    }
    out_ << eng::Json::stringify(*part) << '\n';
    return true;
}

bool SimSandbox::buy(const std::vector<std::string>& words, std::string& error) {
    auto* upgrade = node_arg<ClubUpgrade>(*sim_, words, 2, "usage: buy UPGRADE", "club upgrade", error);
    if (!upgrade)
        return false;
    // The store offers an upgrade only while it can be bought.
    if (upgrade->unlocked) {
        error = fmt::format("{} is unlocked already", words[1]);
        return false;
    }
    // Being unlocked already was ruled out above to give it a message of its own. Here the causes
    // are not told apart, so the message shows funds and price for the author to compare.
    if (!sim_->club_upgrades().get_unlockable(upgrade)) {
        error =
            fmt::format("{} cannot be bought: its conditions do not hold or the funds ({}) do not cover its "
                        "price ({})",
                        words[1], sim_->funds().funds, upgrade->price);
        return false;
    }
    sim_->club_upgrades().unlock(upgrade);
    return true;
}

bool SimSandbox::team(const std::vector<std::string>& words, std::string& error) {
    // A mission with no characters is valid: it leaves `chosen` empty and so clears the team.
    if (words.size() < 2) {
        error = "usage: team MISSION [CHARACTER...]";
        return false;
    }
    auto* task = dynamic_cast<TeamEvent*>(sim_->find_sim_node(words[1]));
    if (!task) {
        error = fmt::format("no mission or support named {}", words[1]);
        return false;
    }
    // The words after the command and the mission are the members: "team raid ann bob" has 4
    // words, so 2 members, and fails if the size is 1. The subtraction cannot wrap, as fewer than
    // two words were refused above.
    if (static_cast<int64_t>(words.size() - 2) > task->team_size) {
        error = fmt::format("{} takes a team of {} at most", words[1], task->team_size);
        return false;
    }
    // As the mission panel: only squad members, each once.
    std::vector<Character*> chosen;
    const std::vector<Character*>& squad = sim_->club().squad;
    for (size_t i = 2; i < words.size(); ++i) {
        auto* character = dynamic_cast<Character*>(sim_->find_sim_node(words[i]));
        if (!character || std::find(squad.begin(), squad.end(), character) == squad.end()) {
            error = fmt::format("{} is not in the club's squad", words[i]);
            return false;
        }
        if (std::find(chosen.begin(), chosen.end(), character) != chosen.end()) {
            error = fmt::format("{} is in the team already", words[i]);
            return false;
        }
        chosen.push_back(character);
    }
    // Assigned only once every name has passed, so a refused command leaves the earlier team as it
    // was.
    task->team = std::move(chosen);
    return true;
}

bool SimSandbox::interactions(const std::vector<std::string>& words, std::string& error) {
    auto* character =
        node_arg<Character>(*sim_, words, 2, "usage: interactions CHARACTER", "character", error);
    if (!character)
        return false;
    // What the interaction panel of that character offers: each refreshed as the panel does.
    eng::Array offered;
    // Walks the whole tree with a stack of its own. Children are pushed last to first, so the
    // first is popped first: for A and B, A and all below it are listed before B. The output thus
    // follows the order of the tree.
    std::vector<eng::Node*> todo{sim_};
    while (!todo.empty()) {
        eng::Node* node = todo.back();
        todo.pop_back();
        for (auto it = node->get_children().rbegin(); it != node->get_children().rend(); ++it)
            todo.push_back(*it);
        auto* interaction = dynamic_cast<Interaction*>(node);
        if (!interaction || std::find(interaction->involvers.begin(), interaction->involvers.end(),
                                      character) == interaction->involvers.end())
            continue;
        // This changes the nodes, so the command is more than a query. Interactions that turn out
        // hidden or not triggerable are still listed, with their flags false.
        interaction->update_visibility();
        interaction->update_triggerability();
        offered.push_back(eng::Dictionary{{"name", interaction->get_name()},
                                          {"visible", interaction->visible},
                                          {"triggerable", interaction->triggerable}});
    }
    out_ << eng::Json::stringify(offered) << '\n';
    return true;
}

bool SimSandbox::jail(const std::vector<std::string>& words, std::string& error) {
    // The command names the character first, but the scene path below puts the jail first: "jail
    // ann tower" refreshes the events under "Interactions/tower/ann". If there is no such node,
    // nothing is refreshed and run_event alone decides.
    auto* character = node_arg<Character>(*sim_, words, 3, "usage: jail CHARACTER JAIL", "character", error);
    if (!character)
        return false;
    // The scenes are offered as interactions are: refreshed first.
    if (eng::Node* scenes = sim_->event().get_node("Interactions/" + words[2] + "/" + words[1]))
        for (eng::Node* child : scenes->get_children())
            if (auto* scene = dynamic_cast<Event*>(child))
                scene->update_triggerability();
    if (!sim_->jail().run_event(character, words[2])) {
        error = fmt::format("no jail scene of {} in {} can be played", words[1], words[2]);
        return false;
    }
    return true;
}

// Prints one array with the messages since the last call, oldest first, and empties the list, so
// each is shown once. With none waiting, the array is empty.
void SimSandbox::print_messages() {
    eng::Array messages(messages_.begin(), messages_.end());
    out_ << eng::Json::stringify(messages) << '\n';
    messages_.clear();
}
