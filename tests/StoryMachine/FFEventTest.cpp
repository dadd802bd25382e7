/*
 * Tests the tree a parsed story becomes: events hold lines and child events, and init turns the
 * paths stored in the nodes into pointers between them. The parse helper builds such a tree with a
 * root named w and runs init, after which the tests look nodes up by path or follow their links.
 * Other tests assemble nodes by hand, or damage stored paths and run init again, to pin that the
 * links agree with the paths. Picture lists, pausing, short texts and the lookup through a whole
 * story are covered as well.
 */
#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEnd.h"
#include "StoryMachine/FFJump.h"
#include "StoryMachine/FFJumpBack.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFPause.h"
#include "StoryMachine/FFStory.h"

#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The root takes its name w from the file name, and the title header does not count as a line, so
// the first line of text is w:0. An ASSERT cannot be used in a function that returns a value, so a
// failed parse comes back as null and callers have to test for it.
std::unique_ptr<FFEvent> parse(const std::string& text) {
    FFParser parser;
    auto root = parser.to_event("title: t\n" + text, "stories/en_US/Episode/w.flfl").event;
    EXPECT_NE(root, nullptr);
    if (root)
        root->init();
    return root;
}

// Three levels: w/Choice1/Choice0/FFCheck0.
const char* NESTED = "start\n"
                     "+ a\n"
                     "\tMia: a0\n"
                     "+ b\n"
                     "\t+ inner\n"
                     "\t\tif f():\n"
                     "\t\t\tMia: c0\n"
                     "\t\t\tMia: c1\n"
                     "Mia: end\n";

} // namespace

TEST(FFEvent, RelativePaths) {
    // The root's name goes together with the ":" or "/" behind it, and the root itself is left
    // with an empty path.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"night_walk", ""},
        {"night_walk:4", "4"},
        {"night_walk/Choice0", "Choice0"},
        {"night_walk/Choice0:1", "Choice0:1"},
        {"night_walk/Choice0/Choice1:0", "Choice0/Choice1:0"},
    };
    for (const auto& [path, relative] : cases) {
        FFDialog d;
        d.path = path;
        EXPECT_EQ(d.get_path_without_root(), relative) << path;
    }
}

TEST(FFEvent, ResolvesPathsLevelByLevel) {
    auto root = parse(NESTED);
    ASSERT_TRUE(root);
    // Choice1 is option b, Choice0 its option inner, FFCheck0 the body of the if, and 1 the second
    // line there, c1.
    const FFNode* c1 = root->get_node("Choice1/Choice0/FFCheck0:1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->path, "w/Choice1/Choice0/FFCheck0:1");
    EXPECT_EQ(c1->get_line_num(), 1);
    EXPECT_EQ(c1->get_event(), root->get_node("Choice1/Choice0/FFCheck0"));
    EXPECT_EQ(root->get_node("Choice0:0")->path, "w/Choice0:0");
    EXPECT_EQ(root->get_node("2")->path, "w:2");
    EXPECT_EQ(root->get_node("Choice1/"), root->get_node("Choice1"));
    EXPECT_EQ(root->get_node(""), root.get());
    // An event is not a line, so it has no line number, and it counts as its own event.
    EXPECT_EQ(root->get_line_num(), -1);
    EXPECT_EQ(root->get_event(), root.get());

    eng::ConsoleCapture capture;
    EXPECT_EQ(root->get_node("9"), nullptr);
    EXPECT_EQ(root->get_node("Choice0:7"), nullptr);
    EXPECT_TRUE(capture.errors().empty());
    // A line number out of range gives null silently, but a missing child event is logged too. The
    // check for no errors therefore has to come before this lookup.
    EXPECT_EQ(root->get_node("Choice5/FFCheck0:0"), nullptr);
    EXPECT_EQ(capture.errors(), std::vector<std::string>{"Child event Choice5 not found."});
}

TEST(FFEvent, InvariantsAfterInit) {
    auto root = parse(NESTED);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent, nullptr);
    // An event leads on to its own first line.
    EXPECT_EQ(root->next, root->get_line(0));
    EXPECT_EQ(root->get_line(0)->last, root.get()); // a last_path naming the root resolves to the parent
    const FFEvent& b = *root->get_child_event("Choice1");
    EXPECT_EQ(b.parent, root.get());
    EXPECT_EQ(b.root, root.get());
    // The cast is unchecked and relies on the text: branch b begins with the inner choice.
    const auto& inner = static_cast<const FFChoice&>(*b.get_line(0));
    EXPECT_EQ(inner.items[0]->parent, &inner);
    EXPECT_EQ(inner.items[0]->root, root.get());
    EXPECT_EQ(inner.items[0]->jump, b.get_child_event("Choice0"));
    // An item belongs to the event its choice stands in, not to the one it jumps to.
    EXPECT_EQ(inner.items[0]->get_event(), &b);
    // A link set from an item's path lands on its choice.
    const FFEvent& body = *b.get_child_event("Choice0")->get_child_event("FFCheck0");
    // The way back from the body passes over the if line, w/Choice1/Choice0:0, and goes straight
    // to the choice.
    EXPECT_EQ(body.last_path, "w/Choice1:0");
    EXPECT_EQ(body.last, &inner);
    EXPECT_TRUE(body.inited);
}

// Init takes shortcuts for the links to a line's neighbours; they must land where resolving the stored
// path from the root lands, also when stored paths disagree with the tree's shape.
TEST(FFEvent, InitLinksAreThoseOfResolvingTheStoredPaths) {
    // Works out a link the slow way, by resolving from the root. The field is recognised by its
    // address, so stored must be the node's own member and not a copy: an empty path means no
    // link, and a last_path that names just the root means the parent, which is null for the root
    // itself.
    auto expected_link = [](const FFNode& n, const FFString& stored) -> const FFNode* {
        if (stored.empty())
            return nullptr;
        if (&stored == &n.last_path && FFNode::path_without_root(stored).empty())
            return n.parent;
        return n.root->get_node(FFNode::path_without_root(stored));
    };
    // Each entry changes a freshly parsed tree, and the first changes nothing, so the intact tree
    // is compared too. What a path such as w:02 leads to is not stated here; init merely has to
    // agree with get_node.
    std::vector<std::function<void(FFEvent&)>> damages = {
        [](FFEvent&) {},
        // An event whose own path names another one: its lines' paths no longer read back to them.
        [](FFEvent& r) { r.get_child_event("Choice1")->path = "w/Choice0"; },
        [](FFEvent& r) { r.get_child_event("Choice1")->path = "w/Choice1/"; },
        [](FFEvent& r) {
            // The body now claims the path w/Choice0, so w/Choice0:1 reads like its own second
            // line, c1. Resolved from the root, the same path leads into the real Choice0, and the
            // link must follow that.
            auto* body = static_cast<FFEvent*>(r.get_node("Choice1/Choice0/FFCheck0"));
            body->path = "w/Choice0";
            body->get_line(0)->next_path = "w/Choice0:1";
        },
        [](FFEvent& r) { r.path = "w:0"; },
        [](FFEvent& r) { r.name = r.path = "w/Choice1"; },
        // A line whose next_path skips a line, a last_path naming a line of another event.
        [](FFEvent& r) { r.get_line(0)->next_path = "w:2"; },
        [](FFEvent& r) { r.get_line(2)->last_path = "w/Choice0:0"; },
        [](FFEvent& r) { r.get_line(1)->next_path = "w:02"; },
    };
    for (size_t d = 0; d < damages.size(); ++d) {
        SCOPED_TRACE(d);
        auto root = parse(NESTED);
        ASSERT_TRUE(root);
        damages[d](*root);
        // Damaged paths can make init and the lookups below log errors, which do not matter here.
        eng::ConsoleCapture quiet;
        // parse has already run init once, so this run must also replace the links left from the
        // intact tree, with null where a path no longer leads anywhere.
        root->init();
        std::vector<const FFNode*> nodes;
        std::vector<const FFEvent*> todo{root.get()};
        // Collects the events and their lines with a stack of events still to visit. Choice items
        // are held by their choice and not in lines, so their links are not compared.
        while (!todo.empty()) {
            const FFEvent* e = todo.back();
            todo.pop_back();
            nodes.push_back(e);
            for (const auto& l : e->lines)
                nodes.push_back(l.get());
            for (const auto& c : e->events)
                todo.push_back(c.get());
        }
        for (const FFNode* n : nodes) {
            SCOPED_TRACE(n->path.str());
            EXPECT_EQ(n->last, expected_link(*n, n->last_path));
            EXPECT_EQ(n->next, expected_link(*n, n->next_path));
            EXPECT_EQ(n->from_choice, expected_link(*n, n->from_choice_path));
        }
    }
}

TEST(FFEvent, PictureList) {
    struct Case {
        std::string text;
        std::vector<std::string> cgs;
    };
    // Names come in order of first appearance and without repeats, and black is left out. Pictures
    // in the body of an if are not listed, but those in the branches of a choice are, at the place
    // of the choice: in the last case a, then in_x and in_y, then after, with the second a
    // dropped.
    std::vector<Case> cases = {
        {"$ black\nMia: x\n$ black", {}},
        {"$ a\n$ b\n$ a", {"a", "b"}},
        {"$ a\nif f():\n\t$ hidden\n$ c", {"a", "c"}},
        {"$ a\n+ x\n\t$ in_x\n+ y\n\t$ in_y\n\t$ a\n$ after", {"a", "in_x", "in_y", "after"}},
    };
    for (const Case& c : cases) {
        auto root = parse(c.text);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->get_cgs(), c.cgs) << c.text;
    }
}

TEST(FFEvent, PausesAndQueuedTransitionsByKind) {
    // Commands share one class, so the function name decides whether they pause: pause and
    // name_input do, play_sound does not.
    auto command = [](const std::string& f) {
        auto c = std::make_unique<FFCommand>();
        c->function = f;
        return c;
    };
    struct Case {
        std::unique_ptr<FFNode> node;
        const char* cls;
        bool pause, transition;
    };
    std::vector<Case> cases;
    // The cases are moved in one by one, since a unique_ptr cannot be copied out of an initializer
    // list.
    cases.push_back({std::make_unique<FFEvent>(), "FFEvent", false, false});
    cases.push_back({std::make_unique<FFCG>(), "FFCG", false, false});
    cases.push_back({std::make_unique<FFCheck>(), "FFCheck", false, false});
    cases.push_back({std::make_unique<FFChoice>(), "FFChoice", true, false});
    cases.push_back({std::make_unique<FFChoiceItem>(), "FFChoiceItem", false, false});
    cases.push_back({command("pause"), "FFCommand", true, true});
    cases.push_back({command("name_input"), "FFCommand", true, false});
    cases.push_back({command("play_sound"), "FFCommand", false, false});
    cases.push_back({std::make_unique<FFDialog>(), "FFDialog", true, true});
    cases.push_back({std::make_unique<FFJumpBack>(), "FFJumpBack", false, false});
    cases.push_back({std::make_unique<FFJump>(), "FFJump", false, false});
    cases.push_back({std::make_unique<FFPause>(), "FFPause", true, false});
    cases.push_back({std::make_unique<FFEnd>(), "FFEnd", false, false});
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->get_class(), std::string(c.cls));
        // The direction makes no difference for any of these kinds.
        for (bool reverse : {false, true})
            EXPECT_EQ(c.node->should_pause(reverse), c.pause) << c.cls;
        // Pausing does not imply a queued transition: the pause command and a dialog play one,
        // while FFPause, a choice and name_input pause without it.
        EXPECT_EQ(c.node->should_play_queued_transition(), c.transition) << c.cls;
    }
}

TEST(FFEvent, ShortTextsAndChoiceHelpers) {
    auto root = parse("+ a\n+! b\n+ c\n+! d\nif has_seen(\"%x\"):\n\tMia: y");
    ASSERT_TRUE(root);
    const auto& choice = static_cast<const FFChoice&>(*root->get_line(0));
    EXPECT_EQ(choice.to_string(), "(FFChoice $w:0)");
    EXPECT_EQ(choice.get_messages(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(choice.has_important_item());
    EXPECT_EQ(choice.get_important_indexes(), (std::vector<int>{1, 3}));
    // Child events share one count whatever their kind: the four options take Choice0 to Choice3,
    // so the body of the if is FFCheck4.
    EXPECT_EQ(root->get_line(1)->to_string(), "(FFCheck has_seen(\"%x\") -> w/FFCheck4, path: w:1)");
    EXPECT_EQ(static_cast<const FFCheck&>(*root->get_line(1)).jump, root->get_child_event("FFCheck4"));
}

TEST(FFEvent, BuildingByHand) {
    // Names and paths are set by hand here, in the form the parser gives them, and init then has
    // to find the jump targets from them.
    FFEvent root;
    root.name = root.path = "hand";
    FFChoice& choice = root.create_choice("");
    choice.path = "hand:0";
    FFEvent& branch = root.create_child_event("Choice0");
    branch.path = "hand/Choice0";
    auto item = std::make_unique<FFChoiceItem>();
    item->jump_path = "Choice0"; // without "/" the path is relative already
    choice.add_item(std::move(item));
    auto jump = std::make_unique<FFJump>();
    jump->path = "hand/Choice0:0";
    jump->jump_path = "hand:0";
    // The branch takes over the jump, so from here on it is reached through the branch.
    branch.add_line(std::move(jump));
    root.add_header("title", {"x"});
    // Runs last, when the choice, the branch and both jumps are in place to be resolved.
    root.init();
    EXPECT_EQ(choice.items[0]->jump, &branch);
    EXPECT_EQ(static_cast<const FFJump&>(*branch.get_line(0)).jump, &choice);
    // Neither the child event nor the header counts as a line.
    EXPECT_EQ(root.get_line_count(), 1);
    EXPECT_EQ(root.get_line(1), nullptr);

    eng::ConsoleCapture capture;
    EXPECT_EQ(root.get_child_event("nope"), nullptr);
    EXPECT_TRUE(capture.contains("Child event nope not found."));
}

TEST(FFStory, FindsNodesThroughTheirRootEvent) {
    FFStory story;
    story.add_event(parse(NESTED));
    story.init();
    ASSERT_NE(story.get_event("w"), nullptr);
    // The part before ":" or "/" picks the root event, and the rest is looked up inside it.
    EXPECT_EQ(story.get_node("w:1")->path, "w:1");
    EXPECT_EQ(story.get_node("w/Choice1/Choice0/FFCheck0:0")->path, "w/Choice1/Choice0/FFCheck0:0");
    EXPECT_EQ(story.get_node("w"), story.get_event("w"));
    eng::ConsoleCapture capture;
    EXPECT_EQ(story.get_child_event("x"), nullptr);
    EXPECT_EQ(story.get_event("x"), nullptr);
    // Two lookups have failed, but only one error may be logged.
    EXPECT_EQ(capture.errors(), std::vector<std::string>{"Child event x not found."});
}
