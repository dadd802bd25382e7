/*
 * Runs the Story node inside a small scene tree and reads what it does from one shared log.
 * Listener nodes join the runner's group and write down the calls they get, and the fixture
 * connects the runner's signals to the same log, so the order between calls and signals is tested
 * as well. Stories are parsed, saved below a temporary resource root and loaded from there by
 * name. A test usually starts a story, moves with forward, rollback, goto_ or a pick, and compares
 * what take returns and where current rests. take empties the log, so an expectation covers what
 * happened since the last one.
 */
#include "StoryMachine/Story.h"

#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFFunctionTable.h"
#include "StoryMachine/FFJump.h"
#include "StoryMachine/FFNodeRef.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFPause.h"
#include "StoryMachine/SpeakersData.h"
#include "StoryMachine/StoryListener.h"
#include "StoryMachine/StoryLoader.h"

#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// Reads a whole file as text. A file that cannot be opened gives an empty string here, and the
// error shows later, when the story is parsed or walked.
std::string read_fixture(const std::string& relative) {
    std::ifstream in(std::string(LANTRENS_TEST_FIXTURES) + "/StoryMachine/fixtures/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Logs every listener call it gets; steps 1-4 only when verbose, since every line repeats them.
class Recorder : public eng::Node, public StoryListener<Recorder> {
    ENG_CLASS(Recorder, eng::Node)
public:
    explicit Recorder(Strings& log, std::string tag = {})
        : eng::Node("Recorder"), log_(log), tag_(std::move(tag)) {
        // The runner finds its listeners through this group, so creating the node in the tree is
        // enough and nothing has to be connected.
        add_to_group(Story::LISTENER_GROUP);
    }
    // A command line such as "@play_sound rain" reaches its method by name through this table. The
    // overridden steps below are virtual calls and need no entry.
    static void bind_methods(eng::MethodTable& t) {
        t.bind<&Recorder::play_music>("play_music");
        t.bind<&Recorder::play_sound>("play_sound");
        t.bind<&Recorder::stop_sound>("stop_sound");
        t.bind<&Recorder::load_video>("load_video");
    }

    void set_cg(std::string_view v) override { state("set_cg", v); }
    void set_music(std::string_view v) override { state("set_music", v); }
    void set_sounds(const Strings& v) override { state("set_sounds", v); }
    void update_video_pool(const Strings& v) override { state("update_video_pool", v); }
    void queue_transition(std::string_view from, std::string_view to, std::string_view transition) override {
        add("queue_transition(" + std::string(from) + "," + std::string(to) + "," + std::string(transition) +
            ")");
    }
    void dialog(const Speaker& speaker, const std::string& name, const std::string& message) override {
        // Kept next to the log, because the log line has the name and the message but not the
        // speaker's colour or no_name.
        speakers.push_back(speaker);
        names.push_back(name);
        add("dialog(" + name + "|" + message + ")");
    }
    void choice(const Strings& messages) override {
        add("choice(" + eng::Variant(messages).to_string() + ")");
    }
    void excute_story_node(const FFNode& node, bool obverse) override {
        // The number at the end is the direction: 1 for a node reached going forward, 0 for one
        // reached going back.
        add("excute(" + node.path + (obverse ? ",1)" : ",0)"));
        // An FFNodeRef watches its node without keeping the tree alive, which one of the tests
        // relies on.
        if (keep_nodes)
            kept.emplace_back(node);
    }
    void play_music(const eng::Variant& v) { add("play_music(" + v.to_string() + ")"); }
    void play_sound(const eng::Variant& v) { add("play_sound(" + v.to_string() + ")"); }
    // @stop_sound may come without a name; the argument is then nil and is logged as nothing
    // between the brackets.
    void stop_sound(const eng::Variant& v) { add("stop_sound(" + (v.is_nil() ? "" : v.to_string()) + ")"); }
    void load_video(const eng::Variant& v) { add("load_video(" + v.to_string() + ")"); }

    bool verbose = false;
    bool keep_nodes = false;
    std::vector<Speaker> speakers;
    Strings names;
    std::vector<FFNodeRef> kept;

private:
    // Takes a Variant so that names and lists go through the same to_string.
    void state(const char* method, const eng::Variant& v) {
        if (verbose)
            add(std::string(method) + "(" + v.to_string() + ")");
    }
    // The tag goes before the entry and tells two recorders apart that write to the same log.
    void add(std::string entry) { log_.push_back(tag_ + entry); }

    Strings& log_;
    std::string tag_;
};

// Answers only dialog.
class DialogOnly : public eng::Node, public StoryListener<DialogOnly> {
    ENG_CLASS(DialogOnly, eng::Node)
public:
    explicit DialogOnly(Strings& log) : eng::Node("DialogOnly"), log_(log) {
        add_to_group(Story::LISTENER_GROUP);
    }
    void dialog(const Speaker&, const std::string&, const std::string& message) override {
        log_.push_back("only:dialog(" + message + ")");
        // Runs after the own entry is logged, so that a test can change the tree or the story in
        // the middle of a node, before later members are called.
        if (on_dialog)
            on_dialog();
    }
    std::function<void()> on_dialog;

private:
    Strings& log_;
};

// A listener class derived from another, adding a step.
class DialogAndPicture : public StoryListener<DialogAndPicture, DialogOnly> {
    ENG_CLASS(DialogAndPicture, DialogOnly)
public:
    using StoryListener::StoryListener;
    // An empty body is enough: a step counts as answered because the class overrides it, and the
    // steps of the base class stay.
    void set_cg(std::string_view) override {}
};

// In the group without the listener base: it answers a command by name and nothing else.
class CommandsOnly : public eng::Node {
    ENG_CLASS(CommandsOnly, eng::Node)
public:
    explicit CommandsOnly(Strings& log) : eng::Node("CommandsOnly"), log_(log) {
        add_to_group(Story::LISTENER_GROUP);
    }
    // The bound method takes a plain string here, while the recorder's takes a Variant. The table
    // converts the argument to what the method asks for.
    static void bind_methods(eng::MethodTable& t) { t.bind<&CommandsOnly::play_sound>("play_sound"); }
    void play_sound(const std::string& name) { log_.push_back("commands:play_sound(" + name + ")"); }

private:
    Strings& log_;
};

class SeenTable : public FFFunctionTable {
public:
    explicit SeenTable(std::set<std::string> seen) : seen_(std::move(seen)) {}
    // Knows one function. A check that calls another name has no function to run.
    bool has_function(std::string_view name) const override { return name == "has_seen"; }
    bool call(std::string_view, const eng::Array& args, eng::Variant& result, std::string&) override {
        // Without an argument the answer is false, and the argument is not read.
        result = !args.empty() && seen_.count(args[0].as_string()) > 0;
        // Says that the call itself worked. Whether the check passes is in result.
        return true;
    }

private:
    std::set<std::string> seen_;
};

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test a folder of its own, also when several
        // run at once.
        root_ = fs::temp_directory_path() / ("story_runner_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what a broken-off run may have left, so that an old story file is not found by a
        // test that expects none.
        fs::remove_all(root_);
        translations.set_locale("en_US", false);
        story = tree.get_root()->create_child<Story>();
        // Stories are looked up below the temporary folder, so a test sees those that write_story
        // has put there.
        story->set_resource_root(root_.string());
        story->set_translation_server(&translations);
        recorder = tree.get_root()->create_child<Recorder>(log);
        story->event_starting.connect(
            [this](const FFEvent* e) { log.push_back("event_starting(" + e->name + ")"); });
        story->event_started.connect(
            [this](const FFEvent* e) { log.push_back("event_started(" + e->name + ")"); });
        story->event_ending.connect(
            [this](const FFEvent* e) { log.push_back("event_ending(" + e->name + ")"); });
        story->event_ended.connect(
            [this](const FFEvent* e) { log.push_back("event_ended(" + e->name + ")"); });
        // Tells a start or a resume, where both arguments are the same tree, from a language
        // switch, where a new tree takes the place of the old one.
        story->root_event_changed.connect([this](const FFEvent* old_root, const FFEvent* new_root) {
            log.push_back(old_root == new_root ? "root_event_changed(same)" : "root_event_changed(swapped)");
        });
        story->started_from_deserialization.connect(
            [this](const FFNode* n) { log.push_back("started_from_deserialization(" + n->path + ")"); });
        // Logged on request only, because they put two more entries around each node.
        story->node_excuting.connect([this](const FFNode* n, bool o) {
            if (log_node_signals)
                log.push_back("node_excuting(" + n->path + (o ? ",1)" : ",0)"));
        });
        story->node_excuted.connect([this](const FFNode* n, bool o) {
            if (log_node_signals)
                log.push_back("node_excuted(" + n->path + (o ? ",1)" : ",0)"));
        });
        write_story("en_US", "night_walk", read_fixture("stories/en_US/Episode/night_walk.flfl"));
        // The same story in a second language, for the tests that switch the locale or load a save
        // from the other one.
        write_story("zh_CN", "night_walk", read_fixture("stories/zh_CN/Episode/night_walk.flfl"));
    }
    void TearDown() override {
        // The loader's cache is shared by the whole process, so its trees are dropped together
        // with the files they came from.
        StoryLoader::clear_cache();
        fs::remove_all(root_);
    }

    void write_story(const std::string& locale, const std::string& name, const std::string& text,
                     const std::string& type = "Episode") {
        std::string relative = "stories/" + locale + "/" + type + "/" + name + ".flfl";
        FFParser parser;
        FFParseResult result = parser.to_event(text, relative);
        // ASSERT_TRUE ends this function and not the test that called it, so a test with a bad
        // text goes on and fails again at its start.
        ASSERT_TRUE(result.event) << relative;
        std::string error;
        ASSERT_TRUE(StoryLoader::save_file(*result.event, (root_ / relative).string(), error)) << error;
        // A test may write the same story twice. Without this the next start would get the tree
        // loaded before the rewrite.
        StoryLoader::clear_cache();
    }
    // The full path of the node the walk rests on, or a fixed word when no event runs, so that
    // both can be compared as text.
    std::string current() const {
        return story->get_current_node() ? story->get_current_node()->path.str() : std::string("(none)");
    }
    // Hands out the log and leaves it empty in one step.
    Strings take() { return std::exchange(log, {}); }

    // Stands before the tree on purpose: members are destroyed in reverse order, so the listeners,
    // which hold a reference to the log, go first. The same holds for the translation server the
    // story points to.
    Strings log;
    bool log_node_signals = false;
    eng::TranslationServer translations;
    eng::SceneTree tree;
    Story* story = nullptr;
    Recorder* recorder = nullptr;
    fs::path root_;
};

// The menu of night_walk in English as the recorder prints it. It is logged again on each return
// to the menu.
const std::string NIGHT_WALK_MENU = "choice([Talk about the rain, Ask about the lantern, Walk on])";

} // namespace

TEST_F(StoryTest, WalksTheNightWalkStepByStep) {
    SeenTable seen({"%rooftop_talk"});
    story->set_function_table(&seen);
    eng::ConsoleCapture console;

    ASSERT_TRUE(story->start_from_event_name("night_walk"));
    // A node's own step, such as the transition or the command, comes before its excute entry.
    // event_started comes last, when the walk has come to rest.
    EXPECT_EQ(take(), (Strings{"event_starting(night_walk)", "root_event_changed(same)",
                               "queue_transition(,street_night,fade)", "excute(night_walk:0,1)",
                               "play_music(night_theme)", "excute(night_walk:1,1)", "play_sound(rain)",
                               "excute(night_walk:2,1)", "load_video(river_loop)", "excute(night_walk:3,1)",
                               "dialog(Mia|You came after all.)", "excute(night_walk:4,1)",
                               "event_started(night_walk)"}));

    story->forward();
    story->forward();
    EXPECT_EQ(take(), (Strings{"dialog(|It is colder than I thought.)", "excute(night_walk:5,1)",
                               NIGHT_WALK_MENU, "excute(night_walk:6,1)"}));
    story->forward();
    story->forward_to_pause();
    EXPECT_EQ(take(), Strings{}) << "a menu does not move";

    // The hub: options 1 and 2 are important, so every branch end returns to the menu until both are picked.
    story->select_choice_item_index(0);
    // A pick first runs the branch event itself, "night_walk/Choice0", and then the first line in
    // it.
    EXPECT_EQ(take(), (Strings{"excute(night_walk/Choice0,1)", "dialog(Mia|It has not stopped since noon.)",
                               "excute(night_walk/Choice0:0,1)"}));
    // The line after this dialog is the jump back. It leads to the menu, which is shown anew,
    // because the important options have not all been picked yet.
    story->forward_to_pause();
    EXPECT_EQ(take(), (Strings{NIGHT_WALK_MENU, "excute(night_walk:6,1)"}));
    EXPECT_TRUE(console.contains("* jump back because not all important items were clicked"));
    story->select_choice_item_index(1);
    story->forward_to_pause();
    EXPECT_EQ(take(), (Strings{"excute(night_walk/Choice1,1)", "dialog(Mia|My grandmother made it.)",
                               "excute(night_walk/Choice1:0,1)", NIGHT_WALK_MENU, "excute(night_walk:6,1)"}));
    story->select_choice_item_index(2);
    EXPECT_EQ(take(), (Strings{"excute(night_walk/Choice2,1)", "excute(night_walk/Choice2:0,1)"}));
    // The first node of this branch shows nothing, and still the walk rests on it until the next
    // move.
    EXPECT_EQ(current(), "night_walk/Choice2:0");
    // Picks are kept as indices in the order they were made, under the path of the menu.
    EXPECT_EQ(story->get_node_meta("night_walk:6", "clicked_items"), eng::Variant(eng::Array{0, 1, 2}));

    console.clear();
    story->forward_to_pause();
    // With the menu released the walk goes on behind it. The sound stops, the check passes because
    // the table has seen the topic, and its body is entered up to the first dialog.
    EXPECT_EQ(take(),
              (Strings{"stop_sound(rain)", "excute(night_walk:7,1)", "excute(night_walk:8,1)",
                       "excute(night_walk/FFCheck3,1)", "dialog(Mia|Like that night on the roof, MC.)",
                       "excute(night_walk/FFCheck3:0,1)"}));
    EXPECT_TRUE(
        console.contains("\t[Story] check (FFCheck has_seen(\"%rooftop_talk\") -> night_walk/FFCheck3, path: "
                         "night_walk:8) passed. "));
    // The end of the check's body leads on to the line after the check, here a video that is shown
    // with a transition from the old picture.
    story->forward_to_pause();
    EXPECT_EQ(take(), (Strings{"queue_transition(street_night,river_loop,dissolve)", "excute(night_walk:9,1)",
                               "dialog(Mia|Look at the water.)", "excute(night_walk:10,1)"}));
    story->forward();
    EXPECT_EQ(take(), (Strings{"event_ending(night_walk)", "event_ended(night_walk)"}));
    EXPECT_EQ(current(), "(none)");
    // With no event running, moves do nothing: forward makes no entry and rollback returns false.
    story->forward();
    EXPECT_FALSE(story->rollback());
    EXPECT_EQ(take(), Strings{});
    // One record for each dialog shown: two before the menu, two in its branches, one in the check
    // and one after it. Menus leave no record.
    EXPECT_EQ(story->dialog_history.size(), 6u);
    EXPECT_EQ(story->dialog_history.back().message, "Look at the water.");
}

TEST_F(StoryTest, CallsEveryStepOfEachMemberInTreeOrderAndNestsNodeSignals) {
    recorder->verbose = true;
    // Joins the group after the recorder but sits before it in the tree.
    auto* only = tree.get_root()->create_child<DialogOnly>(log);
    // Now the later member is first in the tree, so the order of the calls tells whether the tree
    // or the time of joining decides.
    tree.get_root()->move_child(only, 0);
    log_node_signals = true;
    write_story("en_US", "tiny", "$ hall\n+ Go\n\tMia: hi\n");
    ASSERT_TRUE(story->start_from_event_name("tiny"));
    // Between a node's two signals come the four state steps, then the node's own step, then
    // excute. The state steps run even when there is nothing to set, and the menu node gets them
    // as well as the picture.
    EXPECT_EQ(take(), (Strings{"event_starting(tiny)", "root_event_changed(same)", "node_excuting(tiny:0,1)",
                               "set_cg()", "set_music()", "set_sounds([])", "update_video_pool([])",
                               "queue_transition(,hall,)", "excute(tiny:0,1)", "node_excuted(tiny:0,1)",
                               "node_excuting(tiny:1,1)", "set_cg()", "set_music()", "set_sounds([])",
                               "update_video_pool([])", "choice([Go])", "excute(tiny:1,1)",
                               "node_excuted(tiny:1,1)", "event_started(tiny)"}));
    // Drops the state steps from the log, so that the nesting of the signals is easier to read.
    recorder->verbose = false;
    story->select_choice_item_index(0);
    // The first line of the branch runs inside the branch event: node_excuted for "tiny/Choice0"
    // comes after both entries of "tiny/Choice0:0". The member placed first gets the dialog before
    // the recorder does.
    EXPECT_EQ(take(), (Strings{"node_excuting(tiny/Choice0,1)", "excute(tiny/Choice0,1)",
                               "node_excuting(tiny/Choice0:0,1)", "only:dialog(hi)", "dialog(Mia|hi)",
                               "excute(tiny/Choice0:0,1)", "node_excuted(tiny/Choice0:0,1)",
                               "node_excuted(tiny/Choice0,1)"}));
}

TEST_F(StoryTest, MembersGetTheStepsTheyAnswerAndCommandsByName) {
    // The recorder overrides eight steps, and with one bit for each that makes 0xff.
    EXPECT_EQ(recorder->get_story_steps(), 0xff);
    EXPECT_EQ(DialogOnly(log).get_story_steps(), StoryNodeListener::DIALOG);
    // The mask joins the step of the base class with the one added.
    EXPECT_EQ(DialogAndPicture(log).get_story_steps(), StoryNodeListener::DIALOG | StoryNodeListener::SET_CG);
    tree.get_root()->create_child<CommandsOnly>(log);
    write_story("en_US", "door", "@play_sound door\nMia: in\n");
    ASSERT_TRUE(story->start_from_event_name("door"));
    // A node is handed to one member completely before the next gets it: the recorder's excute for
    // the command comes before the second member's play_sound. The dialog does not reach that
    // member at all, as it answers commands alone.
    EXPECT_EQ(take(), (Strings{"event_starting(door)", "root_event_changed(same)", "play_sound(door)",
                               "excute(door:0,1)", "commands:play_sound(door)", "dialog(Mia|in)",
                               "excute(door:1,1)", "event_started(door)"}));
}

TEST_F(StoryTest, AKeptNodeAnswersNoneOnceItsTreeIsGone) {
    recorder->keep_nodes = true;
    {
        FFParser parser;
        // The parser gives a unique_ptr, but the runner and FFNodeRef need shared ownership, so
        // the tree is moved over. At the end of the block this pointer goes and the runner is the
        // only holder.
        std::shared_ptr<FFEvent> made(parser.to_event("One.\nTwo.\n", "kept.flfl").event.release());
        ASSERT_TRUE(story->start_from_event(made, true));
    }
    // The first line is a dialog and pauses, so the start has run one node.
    ASSERT_EQ(recorder->kept.size(), 1u);
    // A copy, because the vector grows with the next node and a reference into it could become
    // invalid.
    const FFNodeRef line = recorder->kept.back();
    ASSERT_TRUE(line);
    EXPECT_EQ(line.get()->path, "kept:0");
    story->forward();
    EXPECT_EQ(recorder->kept.back().get()->path, "kept:1");
    // The event ends and the runner, its only holder, drops the tree.
    story->forward();
    EXPECT_EQ(current(), "(none)");
    // The references were made at different nodes and both answer null, since they watch the tree
    // and not the single node.
    for (const FFNodeRef& kept : recorder->kept)
        EXPECT_EQ(kept.get(), nullptr);
    // A tree that no shared_ptr holds cannot be watched: its nodes are never answered.
    FFEvent unshared;
    unshared.init();
    EXPECT_FALSE(FFNodeRef(unshared));
    EXPECT_FALSE(FFNodeRef());
}

TEST_F(StoryTest, GroupChangesReachTheListenerList) {
    write_story("en_US", "talk", "@close_textbox\nMia: one\nMia: two\nMia: three\n");
    ASSERT_TRUE(story->start_from_event_name("talk"));
    // Both members join while the story runs. The next node reaches them, in tree order after the
    // recorder.
    auto* later = tree.get_root()->create_child<DialogOnly>(log);
    auto* victim = tree.get_root()->create_child<Recorder>(log, "victim:");
    take();
    story->forward();
    EXPECT_EQ(take(), (Strings{"dialog(Mia|two)", "excute(talk:2,1)", "only:dialog(two)",
                               "victim:dialog(Mia|two)", "victim:excute(talk:2,1)"}));
    // A member freed by an earlier member's call is not called any more.
    later->on_dialog = [&] { tree.get_root()->remove_child(victim); };
    // The hook runs in the second member's turn, before the turn of the one it removes. That node
    // is then gone, and the walk must pass over it instead of calling it.
    story->forward();
    EXPECT_EQ(take(), (Strings{"dialog(Mia|three)", "excute(talk:3,1)", "only:dialog(three)"}));
}

TEST_F(StoryTest, AMemberThatSwapsOrEndsTheStoryMidNodeLeavesTheNodeWhole) {
    // Trees made here are held by the runner alone: dropped in the middle of a node, they must live until
    // the node has been handed to every member and its signals have run.
    auto made = [](const char* text, const char* name) {
        FFParser parser;
        return std::shared_ptr<FFEvent>(parser.to_event(text, name).event.release());
    };
    auto* first = tree.get_root()->create_child<DialogOnly>(log);
    // In front of the recorder, so that the story changes before the recorder has been given the
    // node.
    tree.get_root()->move_child(first, 0);
    log_node_signals = true;
    struct Case {
        const char* name;
        std::function<void()> on_dialog;
        Strings expected;
        std::string current_after;
    };
    // In both rows the recorder still gets "Two." after the hook has returned, and the node's
    // closing signal follows. What the hook started or ended lies completely between
    // "only:dialog(Two.)" and that late dialog. The walk then rests where the hook left it, not on
    // the old node.
    const std::vector<Case> cases = {
        {"swap",
         [&] { story->start_from_event(made("Other.\n", "other.flfl"), true); },
         {"node_excuting(first:1,1)", "only:dialog(Two.)", "event_starting(other)",
          "node_excuting(other:0,1)", "only:dialog(Other.)", "dialog(|Other.)", "excute(other:0,1)",
          "node_excuted(other:0,1)", "event_started(other)", "dialog(|Two.)", "excute(first:1,1)",
          "node_excuted(first:1,1)"},
         "other:0"},
        {"end",
         [&] { story->end(); },
         {"node_excuting(first:1,1)", "only:dialog(Two.)", "event_ending(first)", "event_ended(first)",
          "dialog(|Two.)", "excute(first:1,1)", "node_excuted(first:1,1)"},
         "(none)"},
    };
    for (const Case& c : cases) {
        // No hook during the start, because "One." is a dialog too and would set it off.
        first->on_dialog = nullptr;
        ASSERT_TRUE(story->start_from_event(made("One.\nTwo.\n", "first.flfl"), true)) << c.name;
        take();
        // The hook disarms itself before it acts: the story it starts shows a dialog of its own,
        // which would otherwise call it again.
        first->on_dialog = [&] {
            first->on_dialog = nullptr;
            c.on_dialog();
        };
        story->forward();
        EXPECT_EQ(take(), c.expected) << c.name;
        EXPECT_EQ(current(), c.current_after) << c.name;
    }
}

TEST_F(StoryTest, ANodeRunInsideAListenerCallReachesAMemberThatJoinedJustBefore) {
    write_story("en_US", "talk", "Begin.\nMia: two\nMia: three\n");
    auto* first = tree.get_root()->create_child<DialogOnly>(log);
    tree.get_root()->move_child(first, 0);
    ASSERT_TRUE(story->start_from_event_name("talk"));
    take();
    // Inside the call for "two", a member joins and the walk moves on to "three".
    first->on_dialog = [&] {
        first->on_dialog = nullptr;
        // Joins while the node "two" is still being handed out, and the next line moves the walk
        // on within the same call.
        tree.get_root()->create_child<Recorder>(log, "late:");
        story->forward();
    };
    story->forward();
    // The inner node "three" goes to the new member as well, and it is finished before the
    // recorder hears of "two". The rest of "two" goes to the members that were there when it
    // began, so the new one does not get it.
    EXPECT_EQ(take(), (Strings{"only:dialog(two)", "only:dialog(three)", "dialog(Mia|three)",
                               "excute(talk:2,1)", "late:dialog(Mia|three)", "late:excute(talk:2,1)",
                               "dialog(Mia|two)", "excute(talk:1,1)"}));
    // The walk rests on "three", the last line, although "two" was the last node handed out. One
    // more move ends the event.
    story->forward();
    EXPECT_EQ(current(), "(none)");
}

TEST_F(StoryTest, HubsReturnUntilEveryImportantOptionIsPicked) {
    write_story("en_US", "hub",
                "Pick one.\n+ Chat\n\tRosa: chat\n\t<-\n+! Leave\n\tRosa: bye\n\t<-\nRosa: after\n");
    struct Case {
        std::vector<int> picks;
        Strings rests; // where the walk rests after each pick's branch and one forward_to_pause
    };
    // "Chat" returns to the menu however often it is picked. Once "Leave" has been picked, its own
    // jump back no longer returns and the walk comes to hub:2. Picking "Leave" first shows that
    // "Chat" is not needed.
    const Case cases[] = {
        {{0, 0, 1}, {"hub:1", "hub:1", "hub:2"}},
        {{1}, {"hub:2"}},
        {{0, 1}, {"hub:1", "hub:2"}},
    };
    for (const Case& c : cases) {
        // Picks outlive the event, so without this the second row would find the menu already
        // released.
        story->node_meta.clear();
        ASSERT_TRUE(story->start_from_event_name("hub"));
        story->forward();
        for (size_t i = 0; i < c.picks.size(); ++i) {
            story->select_choice_item_index(c.picks[i]);
            story->forward_to_pause();
            EXPECT_EQ(current(), c.rests[i]) << "pick " << i;
        }
        EXPECT_EQ(story->has_clicked_all_important_options(
                      static_cast<const FFChoice&>(*story->get_current_root()->get_line(1))),
                  true);
    }
    // The picks outlive the event: a replay finds the hub released.
    ASSERT_TRUE(story->start_from_event_name("hub"));
    story->forward();
    // "Chat" alone now leads on to hub:2, because the pick of "Leave" from the run before still
    // counts.
    story->select_choice_item_index(0);
    story->forward_to_pause();
    EXPECT_EQ(current(), "hub:2");
}

TEST_F(StoryTest, EdgesOfTheWalk) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> picks;
        const char* rest; // after the start, the picks and one forward_to_pause
    };
    const Case cases[] = {
        {"first_dialog", "Old Mia: hello\nMia: bye\n", {}, "first_dialog:1"},
        {"empty_branch", "Hello.\n+ Nothing\n+ Else\n\tMia: x\nMia: after\n", {0}, "(none)"},
        {"command_first", "Hello.\n+ Go\n\t@play_sound door\n\tMia: in\n", {0}, "command_first/Choice0:1"},
        {"no_pause", "$ a\n@play_music b\n", {}, "(none)"},
        {"to_choice", "Hello.\nMia: more\n+ Go\n\tMia: x\n", {}, "to_choice:2"},
    };
    for (const Case& c : cases) {
        write_story("en_US", c.name, c.text);
        ASSERT_TRUE(story->start_from_event_name(c.name)) << c.name;
        if (std::string(c.name) == "to_choice")
            story->forward_to_choice();
        else if (c.picks.empty())
            story->forward_to_pause();
        for (int pick : c.picks) {
            // Brings the walk from the opening line to the menu, since a pick counts for the menu
            // the walk rests on.
            story->forward_to_choice();
            story->select_choice_item_index(pick);
            if (std::string(c.name) == "command_first") {
                EXPECT_EQ(current(), "command_first/Choice0:0")
                    << "the walk waits on the branch's first node";
                story->forward_to_pause();
            }
        }
        EXPECT_EQ(current(), c.rest) << c.name;
    }
}

TEST_F(StoryTest, ChecksPassOrFailByTheTable) {
    struct Case {
        std::set<std::string> seen;
        bool with_table;
        const char* rest;
        const char* message;
    };
    const Case cases[] = {
        {{"%rooftop_talk"}, true, "night_walk/FFCheck3:0", "passed. "},
        {{"%other"}, true, "night_walk:10", "failed. "},
        {{"%rooftop_talk"}, false, "night_walk:10", "failed. "},
    };
    for (const Case& c : cases) {
        SeenTable table(c.seen);
        story->set_function_table(c.with_table ? &table : nullptr);
        ASSERT_TRUE(story->start_from_event_name("night_walk"));
        story->goto_(story->get_current_root()->get_line(7));
        // Made after the start and the jump, so that it holds the output of this one move.
        eng::ConsoleCapture console;
        story->forward_to_pause();
        EXPECT_EQ(current(), c.rest);
        EXPECT_TRUE(console.contains(std::string("night_walk:8) ") + c.message)) << c.rest;
    }
}

TEST_F(StoryTest, RollingBackEndsOnAPauseAndPassesPicturesAndChecks) {
    write_story("en_US", "loop", "Start.\nif has_seen(\"%x\"):\n\tMia: seen\n@play_sound s\nMia: end\n");
    struct Case {
        const char* story;
        const char* from;
        const char* rest;
        Strings calls;
    };
    // A step back runs nodes with direction 0. From inside a branch the walk first goes to the
    // branch event, as in "night_walk/Choice0", and then to the menu. From a check's body it goes
    // to the body's event and on to the line before the check, and the check line itself makes no
    // entry.
    const Case cases[] = {
        // Over the video picture and the check, then the command runs again, then the menu shows.
        {"night_walk",
         "10",
         "night_walk:6",
         {"stop_sound(rain)", "excute(night_walk:7,0)", NIGHT_WALK_MENU, "excute(night_walk:6,0)"}},
        {"night_walk",
         "Choice0:0",
         "night_walk:6",
         {"excute(night_walk/Choice0,0)", NIGHT_WALK_MENU, "excute(night_walk:6,0)"}},
        {"night_walk",
         "FFCheck3:0",
         "night_walk:6",
         {"excute(night_walk/FFCheck3,0)", "stop_sound(rain)", "excute(night_walk:7,0)", NIGHT_WALK_MENU,
          "excute(night_walk:6,0)"}},
        {"night_walk", "5", "night_walk:4", {"dialog(Mia|You came after all.)", "excute(night_walk:4,0)"}},
        // Back to the root: the commands run again and the first picture is passed without its transition.
        {"night_walk",
         "4",
         "night_walk",
         {"load_video(river_loop)", "excute(night_walk:3,0)", "play_sound(rain)", "excute(night_walk:2,0)",
          "play_music(night_theme)", "excute(night_walk:1,0)", "excute(night_walk,0)"}},
        // A failed check before a line that does not pause: the walk still ends.
        {"loop", "3", "loop:0", {"play_sound(s)", "excute(loop:2,0)", "dialog(|Start.)", "excute(loop:0,0)"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(story->start_from_event_name(c.story));
        // The path is relative to the root: "10" is a line of the root and "FFCheck3:0" the first
        // line of the check's body.
        story->goto_(story->get_current_root()->get_node(c.from));
        // Drops the entries of the start and the jump, so that the comparison holds the way back
        // alone.
        take();
        story->rollback_to_pause();
        EXPECT_EQ(current(), c.rest) << c.from;
        EXPECT_EQ(take(), c.calls) << c.from;
    }
    // The root is a node too and can be the place where the walk rests.
    story->goto_(story->get_current_root().get());
    EXPECT_FALSE(story->rollback()) << "the root has nothing before it";
}

TEST_F(StoryTest, LanguageSwitchShowsTheSameNodeInTheNewLanguage) {
    struct Case {
        const char* at;
        Strings calls;
    };
    // The node is shown again in full after the new tree is in place, with direction 1, so a
    // listener needs no special case for the new language.
    const Case cases[] = {
        {"5", {"root_event_changed(swapped)", "dialog(|比我想的还要冷。)", "excute(night_walk:5,1)"}},
        {"6",
         {"root_event_changed(swapped)", "choice([聊聊这场雨, 问问那盏灯笼, 继续走])",
          "excute(night_walk:6,1)"}},
    };
    for (const Case& c : cases) {
        // The row before left the locale on zh_CN. Without this the story would start in Chinese
        // and the switch below would change nothing.
        translations.set_locale("en_US");
        ASSERT_TRUE(story->start_from_event_name("night_walk"));
        story->goto_(story->get_current_root()->get_node(c.at));
        // Kept to compare the address and not to read from, as the runner lets go of this tree in
        // the switch.
        const FFEvent* english = story->get_current_root().get();
        take();
        // The story holds the translation server and reacts to the change by itself; no other call
        // is made.
        translations.set_locale("zh_CN");
        EXPECT_EQ(take(), c.calls) << c.at;
        EXPECT_EQ(current(), std::string("night_walk:") + c.at);
        EXPECT_NE(story->get_current_root().get(), english);
        EXPECT_EQ(story->get_current_root()->headers.get("title"), eng::Variant(eng::Array{"夜行"}));
    }
    // Picks are kept by path, so they hold in either language.
    story->select_choice_item_index(1);
    EXPECT_EQ(story->get_node_meta("night_walk:6", "clicked_items"), eng::Variant(eng::Array{1}));
}

TEST_F(StoryTest, ALanguageWithoutTheStoryOrTheNodeKeepsTheTree) {
    write_story("de_DE", "night_walk", "Kurz.\n");
    struct Case {
        const char* locale;
        const char* message;
    };
    const Case cases[] = {
        {"fr_FR", "[Story] night_walk has no story in fr_FR; the runner keeps the tree it has."},
        {"de_DE",
         "[Story] night_walk has no FFDialog like night_walk:5 in de_DE; the runner keeps the tree it has."},
    };
    for (const Case& c : cases) {
        translations.set_locale("en_US");
        ASSERT_TRUE(story->start_from_event_name("night_walk"));
        story->forward();
        const FFEvent* english = story->get_current_root().get();
        take();
        eng::ConsoleCapture console;
        translations.set_locale(c.locale);
        EXPECT_TRUE(console.contains(c.message)) << c.locale;
        // Neither a signal nor a listener call: the switch is given up before anything is shown.
        EXPECT_EQ(take(), Strings{});
        EXPECT_EQ(story->get_current_root().get(), english);
        EXPECT_EQ(current(), "night_walk:5");
        // The walk goes on in the English tree, although the locale now names another language.
        story->forward();
        EXPECT_EQ(current(), "night_walk:6");
    }
}

TEST_F(StoryTest, SavedPositionsResume) {
    struct Case {
        const char* at;
        Strings calls;
        const char* rest;
    };
    const Case cases[] = {
        {"5",
         {"dialog(|It is colder than I thought.)", "excute(night_walk:5,1)", "root_event_changed(same)",
          "dialog(|It is colder than I thought.)", "excute(night_walk:5,1)",
          "started_from_deserialization(night_walk:5)"},
         "night_walk:5"},
        // A menu comes back over the line before it.
        {"6",
         {"dialog(|It is colder than I thought.)", "excute(night_walk:5,1)", "root_event_changed(same)",
          "dialog(|It is colder than I thought.)", "excute(night_walk:5,1)", NIGHT_WALK_MENU,
          "excute(night_walk:6,1)", "started_from_deserialization(night_walk:6)"},
         "night_walk:6"},
        {"Choice1:0",
         {"dialog(Mia|My grandmother made it.)", "excute(night_walk/Choice1:0,1)", "root_event_changed(same)",
          "dialog(Mia|My grandmother made it.)", "excute(night_walk/Choice1:0,1)",
          "started_from_deserialization(night_walk/Choice1:0)"},
         "night_walk/Choice1:0"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(story->start_from_event_name("night_walk"));
        story->goto_(story->get_current_root()->get_node(c.at));
        eng::Dictionary saved = story->serialize();
        EXPECT_EQ(saved.get("current_event_path"), eng::Variant("night_walk"));
        // The path is kept relative to the event: "5" and not "night_walk:5".
        EXPECT_EQ(saved.get("current_node_path"), eng::Variant(c.at));
        // A save made before digests were kept resumes the same way.
        const eng::Dictionary old{{"current_event_path", "night_walk"}, {"current_node_path", c.at}};
        for (const eng::Dictionary& position : {saved, old}) {
            // Drops the running event first, so that the resume starts from nothing. What this
            // logs is thrown away.
            story->interrupt();
            take();
            story->deserialize(position);
            EXPECT_EQ(take(), c.calls) << c.at << " " << position.size();
            EXPECT_EQ(current(), c.rest);
        }
    }
}

TEST_F(StoryTest, SavesFindTheirLineAfterTheStoryWasEdited) {
    const std::string original = read_fixture("stories/en_US/Episode/night_walk.flfl");
    // Returns a changed copy of the fixture, so each row edits the original text and not the edit
    // of the row before.
    auto replaced = [&original](const std::string& from, const std::string& to) {
        std::string text = original;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Builds the full path as messages print it: a line of the root joins with a colon,
    // "night_walk:5", and a path that already has one joins with a slash, "night_walk/Choice1:0".
    auto saved_path = [](const std::string& at) {
        return at.find(':') == std::string::npos ? "night_walk:" + at : "night_walk/" + at;
    };
    struct Case {
        const char* what;
        const char* saved_at;
        std::string edited;
        const char* resumed_at;
        const char* told;
    };
    const Case cases[] = {
        {"lines added above", "5",
         replaced("Mia: You came after all.\n", "Mia: Wait.\nMia: Listen.\nMia: You came after all.\n"),
         "night_walk:7", "StoryResume-moved"},
        {"the saved line changed", "5", replaced("It is colder", "It is warmer"), "night_walk:4",
         "StoryResume-before"},
        {"the whole branch removed", "Choice1:0",
         replaced("+! Ask about the lantern\n\tMia: My grandmother made it.\n\t<-\n", ""), "night_walk:5",
         "StoryResume-before"},
        {"a moved line in a branch", "Choice1:0",
         replaced("\tMia: My grandmother made it.\n", "\tMia: Oh, this?\n\tMia: My grandmother made it.\n"),
         "night_walk/Choice1:1", "StoryResume-moved"},
        {"nothing around it left", "5", "title: A Night Walk\nSomewhere else.\nEntirely.\n", "night_walk:0",
         "StoryResume-start"},
        {"an untouched story", "Choice1:0", original, "night_walk/Choice1:0", ""},
    };
    for (const Case& c : cases) {
        // Puts the first version back, because the row before left its edited one in the file.
        write_story("en_US", "night_walk", original);
        ASSERT_TRUE(story->start_from_event_name("night_walk"));
        story->goto_(story->get_current_root()->get_node(c.saved_at));
        const eng::Dictionary saved = story->serialize();
        story->interrupt();
        // Edited between the save and the load, with no event running.
        write_story("en_US", "night_walk", c.edited);

        std::vector<std::string> told, done;
        // The signal gives two texts: a key for what happened and the sentence that says what was
        // done.
        eng::Connection moved =
            story->position_moved.connect([&](const std::string& t, const std::string& d) {
                told.push_back(t);
                done.push_back(d);
            });
        eng::ConsoleCapture console;
        // An edited story is no reason to refuse a save. The check accepts it, and the load finds
        // a place.
        EXPECT_EQ(story->check_deserialize(saved), "") << c.what;
        story->deserialize(saved);
        // The lambda refers to vectors of this round of the loop, so the connection must not live
        // longer than they do.
        moved.disconnect();
        EXPECT_EQ(current(), c.resumed_at) << c.what;
        if (*c.told) {
            EXPECT_EQ(told, Strings{c.told}) << c.what;
            ASSERT_EQ(done.size(), 1u) << c.what;
            EXPECT_TRUE(console.contains(done[0])) << c.what << ": the console says what was done";
            // Position 0 means that the sentence begins with the place that was saved.
            EXPECT_EQ(done[0].find("[Story] " + saved_path(c.saved_at) + " changed since the save"), 0u)
                << done[0];
        } else {
            EXPECT_TRUE(told.empty()) << c.what;
        }
        // The row with the removed branch may print errors on the way; for the others the console
        // has to stay without any.
        EXPECT_TRUE(console.errors().empty() || std::string(c.what) == "the whole branch removed") << c.what;
    }
}

TEST_F(StoryTest, ALineThatRecursIsTakenWhereItsNeighboursAgree) {
    write_story("en_US", "hums", "title: Hums\nFirst.\nMia: Hm.\nSecond.\nMia: Hm.\nThird.\n");
    ASSERT_TRUE(story->start_from_event_name("hums"));
    story->goto_(story->get_current_root()->get_node("4"));
    const eng::Dictionary saved = story->serialize();
    story->interrupt();
    // The saved line is gone and lines came above: of the two "Hm." lines, the one after "Second." is
    // the nearest before it.
    write_story("en_US", "hums", "title: Hums\nNew.\nFirst.\nMia: Hm.\nSecond.\nMia: Hm.\nThe third.\n");
    eng::ConsoleCapture console;
    story->deserialize(saved);
    EXPECT_EQ(current(), "hums:4");
}

TEST_F(StoryTest, ASaveMadeInAnotherLanguageResumesItsLine) {
    ASSERT_TRUE(story->start_from_event_name("night_walk"));
    story->goto_(story->get_current_root()->get_node("Choice1:0"));
    const eng::Dictionary saved = story->serialize();
    // The locale is saved because digests come from the text of the line, which differs from one
    // language to the other.
    EXPECT_EQ(saved.get("current_node_locale"), eng::Variant("en_US"));
    story->interrupt();
    // Changed with no event running, so it has nothing to switch yet and decides which language
    // the load shows.
    translations.set_locale("zh_CN");
    std::vector<std::string> told;
    story->position_moved.connect([&told](const std::string& t, const std::string&) { told.push_back(t); });
    take();
    story->deserialize(saved);
    EXPECT_EQ(current(), "night_walk/Choice1:0");
    EXPECT_EQ(story->get_current_root()->locale, "zh_CN");
    EXPECT_TRUE(told.empty()) << "the line is where it was, in the other language";
    // The saved language may be used to find the place, but its text must not reach a listener.
    for (const std::string& call : take())
        EXPECT_EQ(call.find("My grandmother"), std::string::npos)
            << call << ": no line in the saved language";
}

TEST_F(StoryTest, ASaveInAnotherLanguageAfterAnEditLandsOnItsLineOrSaysWhyNot) {
    const std::string en = read_fixture("stories/en_US/Episode/night_walk.flfl");
    const std::string zh = read_fixture("stories/zh_CN/Episode/night_walk.flfl");
    // Puts a line above a given one in a copy of the text, which moves the lines from there on
    // down by one.
    auto added_above = [](std::string text, const std::string& line, const std::string& added) {
        const size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        return text.insert(at, added);
    };
    struct Case {
        const char* what;
        std::string edited_en, edited_zh;
        const char* resumed_at;
        const char* told;
    };
    const Case cases[] = {
        {"both languages edited alike", added_above(en, "Mia: You came after all.\n", "Mia: Wait.\n"),
         added_above(zh, "Mia: 你终究还是来了。\n", "Mia: 等等。\n"), "night_walk:6", "StoryResume-moved"},
        {"only the saved language edited: the place names another line",
         added_above(en, "Mia: You came after all.\n", "Mia: Wait.\n"), zh, "night_walk:4",
         "StoryResume-language"},
    };
    for (const Case& c : cases) {
        translations.set_locale("en_US");
        // Both files are written anew, because the row before has edited at least one of them.
        write_story("en_US", "night_walk", en);
        write_story("zh_CN", "night_walk", zh);
        ASSERT_TRUE(story->start_from_event_name("night_walk"));
        story->goto_(story->get_current_root()->get_node("5"));
        const eng::Dictionary saved = story->serialize();
        story->interrupt();
        write_story("en_US", "night_walk", c.edited_en);
        write_story("zh_CN", "night_walk", c.edited_zh);
        // After the save and the edits, so that the save names one language and the load uses the
        // other.
        translations.set_locale("zh_CN");
        std::vector<std::string> told;
        eng::Connection moved = story->position_moved.connect(
            [&told](const std::string& t, const std::string&) { told.push_back(t); });
        eng::ConsoleCapture console;
        take();
        story->deserialize(saved);
        moved.disconnect();
        EXPECT_EQ(current(), c.resumed_at) << c.what;
        EXPECT_EQ(story->get_current_root()->locale, "zh_CN") << c.what;
        EXPECT_EQ(told, Strings{c.told}) << c.what;
        // "You came" is the English text of the line the walk would pass, so finding it would mean
        // that the saved language had been shown.
        for (const std::string& call : take())
            EXPECT_EQ(call.find("You came"), std::string::npos) << c.what << ": " << call;
    }
}

TEST_F(StoryTest, PositionsThatCannotResumeChangeNothing) {
    // Without an event serialize still gives the full set of keys, with the default name, so a
    // reader of the save need not test whether a key is there.
    EXPECT_EQ(story->serialize(), (eng::Dictionary{{"current_event_path", ""},
                                                   {"current_node_path", ""},
                                                   {"mc_name", "MC"},
                                                   {"club_name", ""},
                                                   {"current_node_digest", ""},
                                                   {"current_node_before", eng::StringArray{}},
                                                   {"current_node_after", eng::StringArray{}},
                                                   {"current_node_locale", ""}}));
    // The rows are the event itself without a line, a line without an event, a name that leads out
    // of its folder, a story that does not exist, and a save with no keys at all.
    const eng::Dictionary saves[] = {
        {{"current_event_path", "night_walk"}, {"current_node_path", ""}}, // the root itself
        {{"current_event_path", ""}, {"current_node_path", "4"}},
        {{"current_event_path", "../night_walk"}, {"current_node_path", "4"}},
        {{"current_event_path", "gone"}, {"current_node_path", "4"}},
        {},
    };
    eng::ConsoleCapture console;
    for (const eng::Dictionary& saved : saves) {
        story->deserialize(saved);
        EXPECT_EQ(current(), "(none)") << eng::Variant(saved).to_string();
    }
    EXPECT_EQ(take(), Strings{});
    // A save manager asks first, and refuses a save whose story is gone.
    EXPECT_EQ(story->check_deserialize(saves[3]), "current_event_path: the story gone is missing");
    EXPECT_EQ(story->check_deserialize(saves[0]), "") << "nothing to resume is no fault";

    // A save from before digests whose path names nothing now: the event starts again.
    std::vector<std::string> told;
    story->position_moved.connect([&told](const std::string& t, const std::string&) { told.push_back(t); });
    story->deserialize({{"current_event_path", "night_walk"}, {"current_node_path", "Choice9:0"}});
    EXPECT_EQ(current(), "night_walk:4");
    EXPECT_EQ(told, Strings{"StoryResume-start"});
}

TEST_F(StoryTest, AMissingStoryNamesEveryPathTried) {
    eng::ConsoleCapture console;
    EXPECT_FALSE(story->start_from_event_name("nowhere"));
    std::string base = root_.string() + "/stories/en_US/";
    // The type folders are tried in this order. One error lists the paths and a second one names
    // the story.
    EXPECT_EQ(console.errors(), (Strings{"Story nowhere doesn't exist in these paths: [" + base +
                                             "Episode/nowhere.flfl, " + base + "Playlet/nowhere.flfl, " +
                                             base + "Scav/nowhere.flfl, " + base + "Location/nowhere.flfl]",
                                         "No story (nowhere)"}));
    // The search comes before the first signal, so listeners hear nothing of a failed start.
    EXPECT_EQ(take(), Strings{});
    // The later type folders are searched too.
    write_story("en_US", "market", "Stalls.\n", "Location");
    // Location is the last folder tried, so a hit there shows that the search goes through the
    // list to its end.
    EXPECT_TRUE(story->start_from_event_name("market"));
    EXPECT_EQ(current(), "market:0");
}

TEST_F(StoryTest, SpeakersComeFromTheTableTheMCRuleOrTheActor) {
    auto catalogue = std::make_shared<eng::PoCatalogue>();
    // The empty msgid is the catalogue's header and gives its language. The other two are the keys
    // under which the speaker's name and the default club name are looked up.
    ASSERT_EQ(catalogue->parse(
                  "msgid \"\"\nmsgstr \"Language: en_US\\n\"\n\nmsgid \"Mia:name\"\nmsgstr \"Mia Lin\"\n\n"
                  "msgid \"Club:default_name\"\nmsgstr \"Lanterns\"\n",
                  "en_US.po"),
              eng::OK);
    translations.add_catalogue(catalogue);
    write_story(
        "en_US", "voices",
        "$ room\nMia: one {MC}\nMC: two\nBob: three\nfour at {club}\n@change_mc_name Ren\nMC: five\n");

    struct Case {
        bool with_table;
        Strings names;
    };
    // With a table, Mia's name comes from the catalogue and MC's from mc_name. Bob is not in the
    // table and keeps his actor key. Without a table the actor keys are shown as they are, MC
    // included.
    const Case cases[] = {
        {true, {"Mia Lin", "Ren", "Bob", ""}},
        {false, {"Mia", "MC", "Bob", ""}},
    };
    for (const Case& c : cases) {
        SpeakersData* table = nullptr;
        if (c.with_table) {
            table = tree.get_root()->create_child<SpeakersData>();
            table->add_speaker(Speaker("Mia", eng::Color{1.0, 0.5, 0.0, 1.0}));
            table->add_speaker(Speaker("MC"));
        }
        // Set before the start, which already shows a line with {MC}.
        story->data.set("mc_name", "Ren");
        recorder->speakers.clear();
        recorder->names.clear();
        ASSERT_TRUE(story->start_from_event_name("voices"));
        // The start has shown Mia's line, and three moves show MC, Bob and the narration. The walk
        // stops there, before @change_mc_name, so the name does not change in this test.
        for (int i = 0; i < 3; ++i)
            story->forward();
        EXPECT_EQ(recorder->names, c.names);
        const eng::Color orange{1.0, 0.5, 0.0, 1.0}, white{1.0, 1.0, 1.0, 1.0};
        // A speaker without an entry in the table is white.
        EXPECT_EQ(recorder->speakers[0].color, c.with_table ? orange : white);
        EXPECT_TRUE(recorder->speakers[3].no_name);
        // The second row needs a tree without a table, and the removed node takes its entries with
        // it.
        if (table)
            tree.get_root()->remove_child(table);
    }
    // The placeholder is filled in before the message goes into the history. These records are
    // from the first row, since the history is not cleared between the two.
    EXPECT_EQ(story->dialog_history[0].message, "one Ren");
    EXPECT_EQ(story->dialog_history[3].message, "four at Lanterns");
    // A placeholder that is not known stays as it is written.
    EXPECT_EQ(story->get_formatted_message("{MC}{club}{x}"), "RenLanterns{x}");
}

// The names are the player's text inside rich text, and a save's own: markup in them is shown as
// written, and a load takes the saved names over the running game's (a save without them: the defaults).
TEST_F(StoryTest, NamesAreEscapedSavedAndTakenBackFromTheSave) {
    struct Case {
        const char* mc;
        const char* club;
        const char* shown;
    };
    // An opening bracket becomes [lb] and a closing one [rb], so rich text shows the markup as
    // letters and does not follow it.
    const Case cases[] = {
        {"Ada", "Lanterns", "Ada of Lanterns"},
        {"[color=red]Ada[/color]", "[url=x]Club[/url]",
         "[lb]color=red[rb]Ada[lb]/color[rb] of [lb]url=x[rb]Club[lb]/url[rb]"},
        {"林", "灯笼", "林 of 灯笼"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mc);
        story->data.set("mc_name", c.mc);
        story->data.set("club_name", c.club);
        EXPECT_EQ(story->get_formatted_message("{MC} of {club}"), c.shown);
        // No event runs here, so the save has no place to resume. The names have to come back all
        // the same.
        const eng::Dictionary saved = story->serialize();
        // Changed after the save, so that the load has something to overwrite.
        story->set_mc_name("Bob");
        story->data.set("club_name", "Other");
        story->deserialize(saved);
        // The stored name stays unescaped. Escaping happens when a message is formatted, or a
        // second save and load would escape it twice.
        EXPECT_EQ(story->data.get("mc_name").as_string(), c.mc);
        EXPECT_EQ(story->data.get("club_name").as_string(), c.club);
    }
    story->deserialize(eng::Dictionary{{"current_event_path", ""}});
    EXPECT_EQ(story->data.get("mc_name").as_string(), Story::DEFAULT_MC_NAME) << "not the running game's";
    EXPECT_EQ(story->data.get("club_name").as_string(), "");
}

TEST_F(StoryTest, ASpeakerWhoComesBackShowsWhatChangedMeanwhile) {
    // Builds a catalogue for the same language with one entry, the display name of Mia, so that a
    // later one can replace an earlier one.
    auto catalogue = [](const char* name) {
        auto made = std::make_shared<eng::PoCatalogue>();
        std::string text =
            std::string("msgid \"\"\nmsgstr \"Language: en_US\\n\"\n\nmsgid \"Mia:name\"\nmsgstr \"") + name +
            "\"\n";
        EXPECT_EQ(made->parse(text, "en_US.po"), eng::OK);
        return made;
    };
    translations.add_catalogue(catalogue("Mia Lin"));
    auto* table = tree.get_root()->create_child<SpeakersData>();
    table->add_speaker(Speaker("Mia"));
    table->add_speaker(Speaker("MC"));
    story->data.set("mc_name", "Ren");
    write_story("en_US", "again", "Start.\nMia: one\nMC: two\nMia: three\nMC: four\nMia: five\n");
    ASSERT_TRUE(story->start_from_event_name("again"));
    story->forward();
    // Up to here "Start.", "one" and "two" have been shown, with the first catalogue and the name
    // Ren.
    story->forward();
    // A newer catalogue, a new name and a new entry, each before the speaker's next line.
    translations.add_catalogue(catalogue("Mia L."));
    story->forward();
    // Written straight into the data, without a call that could tell the runner. The next line of
    // MC must show it anyway.
    story->data.set("mc_name", "Kai");
    story->forward();
    const eng::Color green{0.0, 1.0, 0.0, 1.0};
    // A second entry for the same actor takes the place of the first.
    table->add_speaker(Speaker("Mia", green));
    story->forward();
    // The name is worked out anew for each line. If it were remembered from the speaker's last
    // line, the fourth entry would still be "Mia Lin" and the fifth "Ren".
    EXPECT_EQ(recorder->names, (Strings{"", "Mia Lin", "Ren", "Mia L.", "Kai", "Mia L."}));
    EXPECT_EQ(recorder->speakers[5].color, green);
}

TEST_F(StoryTest, AnonymousEventsAreInitedAndSkipTheLanguageStep) {
    FFParser parser;
    std::shared_ptr<FFEvent> tree_in_memory(
        parser.to_event("Made here.\nMia: by hand\n", "made.flfl").event.release());
    eng::ConsoleCapture console;
    ASSERT_TRUE(story->start_from_event(tree_in_memory, true));
    // The tree came straight from the parser. The start has to init it, as no loader did.
    EXPECT_TRUE(tree_in_memory->inited);
    // There is no stored story in another language for this tree, so the change is passed over
    // without an entry or an error.
    translations.set_locale("zh_CN");
    EXPECT_EQ(take(), (Strings{"event_starting(made)", "dialog(|Made here.)", "excute(made:0,1)",
                               "event_started(made)"}));
    EXPECT_TRUE(console.errors().empty());
    // The same tree is used again from its first line, as there is no file it could be loaded
    // from.
    story->restart_root();
    EXPECT_EQ(current(), "made:0");
}

TEST_F(StoryTest, JoinsSerializableAndAnswersByName) {
    // Membership in this group and the calls by name below are what code needs that saves the
    // story without knowing its class.
    EXPECT_TRUE(story->is_in_group("serializable"));
    story->call("start_from_event_name", {"night_walk"});
    const eng::Variant saved = story->call("serialize");
    EXPECT_EQ(saved.dictionary().get("current_event_path"), eng::Variant("night_walk"));
    EXPECT_EQ(saved.dictionary().get("current_node_path"), eng::Variant("4"));
    EXPECT_EQ(story->call("check_deserialize", {saved}), eng::Variant(""));
    story->call("interrupt");
    EXPECT_EQ(current(), "(none)");
}

TEST_F(StoryTest, LinksThatRunInACircleDoNotHang) {
    // Stored trees come from files: links can be anything. Two pictures that lead to each other and a
    // jump to itself.
    auto circle = std::make_shared<FFEvent>();
    // Built by hand, because a parsed script gives no such links. Name and path are equal, as they
    // are for a parsed root.
    circle->name = circle->path = "circle";
    for (int i = 0; i < 2; ++i) {
        auto line = std::make_unique<FFPause>();
        line->path = "circle:" + std::to_string(i);
        circle->add_line(std::move(line));
    }
    // Going forward leads from the root to 0, then 1, then 0 again; going back leads round the
    // same two. No menu lies on the way.
    circle->next_path = "circle:0";
    circle->get_line(0)->next_path = "circle:1";
    circle->get_line(1)->next_path = "circle:0";
    circle->get_line(1)->last_path = "circle:0";
    circle->get_line(0)->last_path = "circle:1";
    eng::ConsoleCapture console;
    ASSERT_TRUE(story->start_from_event(circle, true));
    story->forward_to_choice();
    // Cut off before the line number, since the walk may stop on either of the two.
    EXPECT_TRUE(console.contains("[Story] forward_to_choice went round in a circle at (FFPause $circle:"));

    auto jump = std::make_shared<FFEvent>();
    jump->name = jump->path = "jump";
    jump->next_path = "jump:0";
    auto line = std::make_unique<FFJump>();
    // The jump's target is its own path, so following it runs the same node again inside itself. A
    // limit on the nesting has to end that, already during the start.
    line->path = line->jump_path = "jump:0";
    jump->add_line(std::move(line));
    ASSERT_TRUE(story->start_from_event(jump, true));
    EXPECT_TRUE(console.contains("[Story] the walk nests too deep at (FFJump $jump:0); stopped there."));
    EXPECT_EQ(current(), "jump:0");
}

// What the backlog reads from the history: each line's place, its play of the event, whether a backward
// step showed it, the line before it on the way back, and the backward steps taken until then.
TEST_F(StoryTest, DialogRecordsSayWhereHowAndInWhichPlayEachLineWasShown) {
    write_story("en_US", "records",
                "Dawn.\nMia: One.\n$ street\n@play_sound rain\nMia: Two.\n+ Stay\n\tMia: Three.\n");
    ASSERT_TRUE(story->start_from_event_name("records"));
    // Plays are compared as a distance from this one, because the number itself depends on earlier
    // starts.
    const uint64_t first = story->get_play();
    story->forward_to_pause();
    story->forward_to_pause();
    story->forward_to_pause();
    story->select_choice_item_index(0);
    // Goes from the option's line over the branch event to the menu, which takes two backward
    // steps.
    story->rollback_to_pause();
    ASSERT_EQ(current(), "records:5") << "back on the menu";
    story->rollback_to_pause();
    ASSERT_TRUE(story->start_from_event_name("records"));
    Strings records;
    for (const Story::DialogRecord& r : story->dialog_history)
        records.push_back(r.node_path + " " + r.name + " play+" + std::to_string(r.play - first) +
                          (r.forward ? " forward" : " backward") + " after " + r.back_path + " back " +
                          std::to_string(r.backward_steps - story->dialog_history[0].backward_steps));
    EXPECT_EQ(records, (Strings{"records:0  play+0 forward after  back 0",
                                "records:1 Mia play+0 forward after records:0 back 0",
                                "records:4 Mia play+0 forward after records:1 back 0",
                                "records/Choice0:0 Mia play+0 forward after records:4 back 0",
                                "records:4 Mia play+0 backward after records:1 back 3",
                                "records:0  play+1 forward after  back 3"}));
}

// Found by a review: a story of only a header ended while it started, then announced its start, and
// the VN screen opened an empty textbox for it.
TEST_F(StoryTest, AStoryWithNothingToShowEndsWithoutAnnouncingItsStart) {
    FFParser parser;
    // Headers are not lines of the tree, so this event has no node to show.
    std::shared_ptr<FFEvent> empty(parser.to_event("title: Nothing here\n", "empty.flfl").event.release());
    ASSERT_TRUE(empty);
    log_node_signals = true;
    take();
    // The return value is left open here; what counts are the signals and the place afterwards.
    story->start_from_event(empty, true);
    const Strings seen = take();
    // Counts single entries instead of comparing the whole log, so the test says nothing about the
    // other signals on the way.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "event_started(empty)"), 0)
        << ::testing::PrintToString(seen);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "event_ended(empty)"), 1)
        << ::testing::PrintToString(seen);
    EXPECT_EQ(current(), "(none)");
}
