/*
 * Checks how the lines a player has read are remembered for each event and found again later. The
 * direct tests parse event trees from text, mark nodes of them, flush the marks to a Persistent
 * store and reopen that store from its file, so that each answer comes from what was written.
 * Later tests let a Story runner drive the same object through follow, which adds the questions of
 * when marks are written and what counts as an earlier showing. Each event has one stored
 * dictionary, and its lines are recognised by their place while the event keeps its shape, or else
 * by their text.
 */
#include "Global/Persistent/SeenLines.h"

#include "../../support/TempUserDirs.h"
#include "Global/Persistent/Persistent.h"
#include "StoryMachine/DialogLineIndex.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryLoader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/io/TranslationServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Dialog lines at the root, in a hub's branch and in a check's body.
const std::string WALK_EN = "The rain starts.\n"
                            "Mia: You came.\n"
                            "+ Talk\n"
                            "\tMia: About what?\n"
                            "+ Leave\n"
                            "\tI walk away.\n"
                            "Mia: Goodnight.\n";
const std::string WALK_ZH = "开始下雨了。\n"
                            "Mia: 你来了。\n"
                            "+ 聊聊\n"
                            "\tMia: 聊什么？\n"
                            "+ 离开\n"
                            "\t我走开了。\n"
                            "Mia: 晚安。\n";
// The expected vectors below follow this order. Path "2" is missing because it is the menu, which
// is not a dialog line. DialogLineIndex counts differently, with the root's lines before those of
// the branches, so its numbers can't be used as positions here.
const std::vector<std::string> WALK_LINES = {"0", "1", "Choice0:0", "Choice1:0", "3"};

// The parser's result gives up its event to the shared pointer. A text that does not parse gives
// null and is not initialised, so callers assert on the tree before use. The name becomes the
// event's key in the store: two texts parsed under the default name count as two versions or
// translations of the same event.
std::shared_ptr<FFEvent> tree_of(const std::string& text, const std::string& name = "walk") {
    FFParser parser;
    std::shared_ptr<FFEvent> event(parser.to_event(text, name + ".flfl").event.release());
    if (event)
        event->init();
    return event;
}

// The pointer leads into the tree, so the caller must keep the tree alive while using it.
const FFNode* line(const std::shared_ptr<FFEvent>& tree, const std::string& path) {
    return tree->get_node(path);
}

class SeenLinesTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // Another run: the store read back from its file.
    void reopen() {
        // The seen lines hold a bare pointer to the store and must go before it is replaced. The
        // new store is built while the old one still exists, so it finds only what had already
        // reached the file.
        seen.reset();
        store = std::make_unique<Persistent>(path);
        seen = std::make_unique<SeenLines>(store.get());
    }
    // Asks about each path in turn without marking it, so it can be called repeatedly without
    // changing later answers.
    std::vector<bool> seen_lines(const std::shared_ptr<FFEvent>& tree,
                                 const std::vector<std::string>& paths) {
        std::vector<bool> out;
        for (const std::string& p : paths)
            out.push_back(seen->is_seen(line(tree, p)));
        return out;
    }

    TempUserDirs dirs;
    // Initialised from dirs, which therefore has to be declared first. In the same way seen stands
    // after store, so that it is destroyed before the store it points to.
    std::string path = dirs.game_dir() + "/Persistent";
    std::unique_ptr<Persistent> store;
    std::unique_ptr<SeenLines> seen;
};

} // namespace

TEST_F(SeenLinesTest, LinesOutliveTheStoreAndAreOneValuePerEvent) {
    auto walk = tree_of(WALK_EN);
    auto other = tree_of("One.\nTwo.\n", "other");
    ASSERT_TRUE(walk && other);
    // The result of mark tells whether the line had been seen before this call: false the first
    // time, true the second.
    EXPECT_FALSE(seen->mark(line(walk, "0")));
    EXPECT_TRUE(seen->mark(line(walk, "0"))) << "the second showing was seen before";
    seen->mark(line(walk, "Choice1:0"));
    seen->mark(line(other, "1"));
    EXPECT_FALSE(seen->mark(line(walk, "2"))) << "a menu is no dialog line";
    // Marks stay in memory until flush, so the store still answers with an empty Variant for this
    // event.
    EXPECT_EQ(store->get_value(SeenLines::SECTION, "walk"), Variant()) << "nothing written before a flush";
    EXPECT_TRUE(seen->has_unwritten());

    ASSERT_EQ(seen->flush(), OK);
    EXPECT_FALSE(seen->has_unwritten());
    EXPECT_EQ(store->get_store().get_section_keys(SeenLines::SECTION),
              (std::vector<std::string>{"other", "walk"}));
    reopen();
    // Only "0" and "Choice1:0" were marked in walk, the first and fourth entries of WALK_LINES.
    // Both events use the path "1", yet a mark in one does not show in the other.
    EXPECT_EQ(seen_lines(walk, WALK_LINES), (std::vector<bool>{true, false, false, true, false}));
    EXPECT_EQ(seen_lines(other, {"0", "1"}), (std::vector<bool>{false, true}));
    EXPECT_FALSE(seen->has_unwritten()) << "reading changes nothing";
}

// Both texts have the same name and the same arrangement of lines and choices, so a place marked
// in one language answers for the other, although no text matches.
TEST_F(SeenLinesTest, ALineReadInOneLanguageIsSeenInTheOther) {
    auto en = tree_of(WALK_EN);
    auto zh = tree_of(WALK_ZH);
    seen->mark(line(en, "1"));
    seen->mark(line(en, "Choice0:0"));
    seen->flush();
    reopen();
    EXPECT_EQ(seen_lines(zh, WALK_LINES), (std::vector<bool>{false, true, true, false, false}));
    // This mark is not flushed. The English tree must see it at once, from memory, together with
    // the two marks read from the file.
    seen->mark(line(zh, "3"));
    EXPECT_EQ(seen_lines(en, WALK_LINES), (std::vector<bool>{false, true, true, false, true}));
}

TEST_F(SeenLinesTest, AnEditedStoryKeepsItsUnchangedLinesAndMarksNoNewOne) {
    auto original = tree_of("One.\nTwo.\nThree.\nFour.\n");
    // "Four." stays unread, so each case below can also show that an edit does not make an unread
    // line look read.
    for (const char* p : {"0", "1", "2"})
        seen->mark(line(original, p));
    seen->flush();
    struct Case {
        const char* what;
        std::string text;
        std::vector<bool> seen;
    };
    // The expected answers are in the order of DialogLineIndex. In the first case there are five
    // lines instead of four, so places no longer count and the texts decide: One, Two and Three
    // are found, New and Four are not. In the last case there are still four lines in the same
    // arrangement, so the second counts as seen despite its new wording.
    const std::vector<Case> cases = {
        {"a line put first", "New.\nOne.\nTwo.\nThree.\nFour.\n", {false, true, true, true, false}},
        {"a line taken out", "One.\nThree.\nFour.\n", {true, true, false}},
        // The root's lines come first: One, Four, then the branch's Two, New.
        {"lines moved into a branch", "One.\n+ Go\n\tTwo.\n\tNew.\nFour.\n", {true, false, true, false}},
        // Same shape: the line is taken for the one in its place (a typo mended stays seen).
        {"a line reworded in its place", "One.\nTwo, again.\nThree.\nFour.\n", {true, true, true, false}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the stored marks of the original. Nothing is flushed in the
        // loop, so the file stays the same for all of them.
        reopen();
        auto edited = tree_of(c.text);
        ASSERT_TRUE(edited) << c.what;
        const DialogLineIndex lines(edited);
        std::vector<bool> got;
        for (int i = 0; i < lines.get_line_count(); ++i)
            got.push_back(seen->is_seen(&lines.get_line(i)));
        EXPECT_EQ(got, c.seen) << c.what;
    }
}

// The English event had two lines and the Chinese one has three, so places can't be trusted, and
// the Chinese texts match none of the texts stored from English. A line that was read may then
// show as new, but a new line never shows as read.
TEST_F(SeenLinesTest, AStoryEditedInAnotherLanguageMarksNothingByItsPlaces) {
    auto en = tree_of("One.\nTwo.\n");
    seen->mark(line(en, "0"));
    seen->mark(line(en, "1"));
    seen->flush();
    reopen();
    auto zh = tree_of("新的。\n一。\n二。\n");
    EXPECT_EQ(seen_lines(zh, {"0", "1", "2"}), (std::vector<bool>{false, false, false}))
        << "the places moved and these texts were never read";
}

TEST_F(SeenLinesTest, ADamagedValueIsAnEmptySetAndTheRestOfTheStoreStays) {
    auto walk = tree_of(WALK_EN);
    // Takes the shape from a value that was really written, so that the cases below pass the shape
    // check and fail only in the field they are meant to break.
    const std::string good_shape = [&] {
        seen->mark(line(walk, "1"));
        seen->flush();
        return store->get_value(SeenLines::SECTION, "walk").dictionary().get(SeenLines::SHAPE_KEY).str();
    }();
    struct Case {
        const char* what;
        Variant value;
        const char* said;
    };
    // Each entry damages one thing and keeps the others well formed, so the message has to name
    // that very field. The torn digest, for instance, has seven characters where groups of eight
    // are expected.
    const std::vector<Case> cases = {
        {"a number", Variant(12), "a value of type int, not a dictionary"},
        {"no lines", Dictionary{{"shape", good_shape}, {"texts", ""}}, "\"lines\" is not a text"},
        {"a short shape", Dictionary{{"shape", "12ab"}, {"lines", "2"}, {"texts", ""}},
         "\"shape\" is not 16"},
        {"lines not hex", Dictionary{{"shape", good_shape}, {"lines", "2z"}, {"texts", ""}},
         "\"lines\" holds"},
        {"a torn text digest", Dictionary{{"shape", good_shape}, {"lines", "2"}, {"texts", "0123abc"}},
         "\"texts\" is not groups of 8"},
    };
    for (const Case& c : cases) {
        store->set_value("d1_1", "seen", true);
        // A well-formed neighbour in the same section, and a value in another section above, show
        // that the damage stays within one event.
        store->set_value(SeenLines::SECTION, "other",
                         Dictionary{{"shape", good_shape}, {"lines", "1"}, {"texts", ""}});
        store->set_value(SeenLines::SECTION, "walk", c.value);
        reopen();
        // The capture begins after the reopening, so the error must come from asking about the
        // lines. Five lines are asked about and just one error is expected: a damaged value is
        // reported once, not for each question.
        ConsoleCapture console;
        EXPECT_EQ(seen_lines(walk, WALK_LINES), std::vector<bool>(WALK_LINES.size(), false)) << c.what;
        ASSERT_EQ(console.errors().size(), 1u) << c.what;
        const std::string& error = console.errors()[0];
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("[SeenLines] walk"), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(store->get_value("d1_1", "seen"), Variant(true)) << c.what;
        EXPECT_TRUE(store->get_value(SeenLines::SECTION, "other").is_dictionary()) << c.what;

        // Marking goes on from the empty set, and the flush replaces the damaged value with a good
        // one. After another reopening only "3" is seen, and nothing of the damaged value comes
        // back.
        seen->mark(line(walk, "3"));
        seen->flush();
        reopen();
        EXPECT_EQ(seen_lines(walk, WALK_LINES), (std::vector<bool>{false, false, false, false, true}))
            << c.what;
    }
}

namespace {

// A story runner reading stories from a temporary source folder, with the seen lines following it.
class SeenLinesStoryTest : public SeenLinesTest {
protected:
    // The base set-up comes first because it opens the store and makes the seen lines that attach
    // later hands to the tree.
    void SetUp() override {
        SeenLinesTest::SetUp();
        write("en_US", WALK_EN);
        write("zh_CN", WALK_ZH);
        translations.set_locale("en_US", false);
        story = tree.get_root()->create_child<Story>();
        story->set_resource_root(dirs.root() + "/res");
        story->set_translation_server(&translations);
    }
    // The cache is cleared by a static call and so does not belong to one fixture. The tests reuse
    // event names with a new folder each time, and a story left in the cache could be taken for
    // the next test's.
    void TearDown() override { StoryLoader::clear_cache(); }
    void write(const std::string& locale, const std::string& text, const std::string& name = "walk") {
        const std::string folder = dirs.root() + "/res/stories/" + locale + "/Episode";
        ASSERT_EQ(Files::make_dirs(folder), OK);
        ASSERT_EQ(Files::write_atomic(folder + "/" + name + ".flfl", text), OK);
    }
    // The seen lines as the game holds them: a node of the tree after the runner, following it after
    // the handlers connected before.
    void attach() {
        // The tree takes ownership and seen is left empty, so from here on the tests must use
        // node.
        node = tree.get_root()->add_child(std::move(seen));
        node->follow(*story);
    }
    std::string current() const { return story->get_current_node()->get_path_without_root(); }
    // Asks about showings before the present one. A plain is_seen would not do, since the line on
    // display has been marked already.
    bool shown_before() const { return node->was_seen_before(story->get_current_node()); }

    TranslationServer translations;
    // Destroyed before the store, which belongs to the base class, so a node still in the tree at
    // the end of a test has a live store to write to.
    SceneTree tree;
    Story* story = nullptr;
    SeenLines* node = nullptr;
};

} // namespace

TEST_F(SeenLinesStoryTest, TheEndOfAnEventWritesItsLinesAndLeavingTheTreeWritesTheRest) {
    attach();
    ASSERT_TRUE(story->start_from_event_name("walk"));
    EXPECT_FALSE(shown_before());
    // The first call leads from "0" to "1" and the second to the menu at "2", where a choice has
    // to be made. After the branch come "3" and then the end of the event.
    story->forward_to_pause();
    story->forward_to_pause();
    story->select_choice_item_index(1);
    EXPECT_EQ(current(), "Choice1:0");
    EXPECT_EQ(store->get_value(SeenLines::SECTION, "walk"), Variant()) << "not while the event runs";
    story->forward_to_pause();
    story->forward_to_pause();
    EXPECT_FALSE(story->is_running());
    EXPECT_TRUE(store->get_value(SeenLines::SECTION, "walk").is_dictionary()) << "written at its end";

    ASSERT_TRUE(story->start_from_event_name("walk"));
    EXPECT_TRUE(shown_before());
    story->forward_to_pause();
    story->forward_to_pause();
    story->select_choice_item_index(0);
    EXPECT_FALSE(shown_before()) << "the other branch is new";
    // The node must leave before reopen replaces the store it points to. Leaving is also what
    // writes the second run's marks, since that event has not ended.
    std::unique_ptr<Node> gone = tree.get_root()->remove_child(node);
    node = nullptr;
    gone.reset();
    reopen();
    auto en = tree_of(WALK_EN);
    EXPECT_EQ(seen_lines(en, WALK_LINES), (std::vector<bool>{true, true, true, true, true}))
        << "the line being read was written when the node left the tree";
}

TEST_F(SeenLinesStoryTest, ALanguageSwitchShowsTheSameLineWithTheFirstAnswerAndKeepsItsLines) {
    attach();
    ASSERT_TRUE(story->start_from_event_name("walk"));
    story->forward_to_pause();
    EXPECT_EQ(current(), "1");
    EXPECT_FALSE(shown_before());
    // The switch happens while the line is on display and shows the same place in the other
    // language. That is not a new showing, so the answer must stay as it was, although the line is
    // marked by now.
    translations.set_locale("zh_CN");
    ASSERT_EQ(static_cast<const FFDialog*>(story->get_current_node())->message, "你来了。");
    EXPECT_FALSE(shown_before()) << "the same line again, in Chinese";
    story->rollback_to_pause();
    EXPECT_TRUE(shown_before()) << "read in English before";
    story->forward_to_pause();
    story->forward_to_pause();
    story->select_choice_item_index(0);
    EXPECT_FALSE(shown_before());
    story->end();

    translations.set_locale("en_US");
    ASSERT_TRUE(story->start_from_event_name("walk"));
    std::vector<bool> shown;
    shown.push_back(shown_before());
    story->forward_to_pause();
    shown.push_back(shown_before());
    story->forward_to_pause();
    story->select_choice_item_index(0);
    shown.push_back(shown_before());
    story->forward_to_pause();
    EXPECT_EQ(current(), "3");
    shown.push_back(shown_before());
    // "Choice0:0" was read only in Chinese and still counts as seen in English. "3" was never
    // reached in the first run, which was ended inside the branch, so it is new.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
}

TEST_F(SeenLinesStoryTest, AnEventStartedAsTheLastOneEndsKeepsItsFirstLineNew) {
    write("en_US", "A fresh line.\nAnother.\n", "next");
    // As the simulation does: the end of one event starts the next, before the seen lines hear of it.
    story->event_ended.connect([this](const FFEvent* event) {
        if (event->name == "walk")
            story->start_from_event_name("next");
    });
    attach();
    ASSERT_TRUE(story->start_from_event_name("walk"));
    story->forward_to_pause();
    story->forward_to_pause();
    story->select_choice_item_index(0);
    story->forward_to_pause();
    story->forward_to_pause();
    ASSERT_EQ(story->get_current_root()->name, "next");
    EXPECT_TRUE(node->is_new(story->get_current_node()));
    EXPECT_TRUE(store->get_value(SeenLines::SECTION, "walk").is_dictionary());
}
