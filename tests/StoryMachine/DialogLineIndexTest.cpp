/*
 * Checks the numbering of the dialog lines in a story tree and the shape value that tells whether
 * two trees number their lines alike. Short texts are parsed and indexed to show which nodes get a
 * number and which edits change the shape. The last test reads the stories of two languages from
 * the resource folder and demands the same shape and the same paths, so it depends on those files
 * being there.
 */
#include "StoryMachine/DialogLineIndex.h"

#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/StoryLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// release hands the tree from the parser's result to the shared pointer, which owns it from then
// on. A text that yields no event gives null, and init is skipped.
std::shared_ptr<FFEvent> tree_of(const std::string& text) {
    FFParser parser;
    std::shared_ptr<FFEvent> event(parser.to_event(text, "scene.flfl").event.release());
    if (event)
        event->init();
    return event;
}

// Lists the paths in the order of their numbers, without the root's name.
std::vector<std::string> paths(const DialogLineIndex& index) {
    std::vector<std::string> out;
    for (int i = 0; i < index.get_line_count(); ++i)
        out.push_back(index.get_line(i).get_path_without_root());
    return out;
}

} // namespace

TEST(DialogLineIndex, NumbersDialogLinesOnlyAndKnowsNoOtherNode) {
    auto tree = tree_of(
        "$ harbour\nOne.\n@play_sound rain\nMia: Two.\n+ Go\n\tThree.\nif has_seen(\"%a\"):\n\tFour.\n");
    ASSERT_TRUE(tree);
    const DialogLineIndex index(tree);
    EXPECT_EQ(paths(index), (std::vector<std::string>{"1", "3", "Choice0:0", "FFCheck1:0"}));
    EXPECT_EQ(index.number_of(tree->get_node("Choice0:0")), 2);
    auto other = tree_of("One.\n");
    // A picture, a choice, the root event, a line of another tree and null.
    const std::vector<const FFNode*> others = {tree->get_node("0"), tree->get_node("4"), tree.get(),
                                               other->get_node("0"), nullptr};
    for (const FFNode* node : others)
        EXPECT_EQ(index.number_of(node), -1);
}

TEST(DialogLineIndex, TheShapeChangesWithThePlacesOfLinesNotWithTheirText) {
    const std::string base = "One.\nMia: Two.\n+ Go\n\tThree.\n+ Stay\n\tFour.\n";
    // The shape is a plain number, so it outlives the tree and the index made here.
    const uint64_t shape = DialogLineIndex(tree_of(base)).get_shape();
    struct Case {
        const char* what;
        std::string text;
        bool same;
    };
    // Counting lines would not be enough: the last case still has four, but Three moves from
    // Choice0:0 to Choice1:0 and Four to Choice1:1.
    for (const Case& c : {
             Case{"other words", "Uno.\nMia: Dos.\n+ Ir\n\tTres.\n+ Quedar\n\tCuatro.\n", true},
             Case{"a line more", "One.\nNew.\nMia: Two.\n+ Go\n\tThree.\n+ Stay\n\tFour.\n", false},
             Case{"a line less", "One.\n+ Go\n\tThree.\n+ Stay\n\tFour.\n", false},
             Case{"a command for a line", "One.\n@pause\n+ Go\n\tThree.\n+ Stay\n\tFour.\n", false},
             Case{"an option more", "One.\nMia: Two.\n+ Go\n\tThree.\n+ Stay\n\tFour.\n+ Run\n\tFive.\n",
                  false},
             Case{"a line moved between branches", "One.\nMia: Two.\n+ Go\n+ Stay\n\tThree.\n\tFour.\n",
                  false},
         }) {
        auto tree = tree_of(c.text);
        ASSERT_TRUE(tree) << c.what;
        EXPECT_EQ(DialogLineIndex(tree).get_shape() == shape, c.same) << c.what;
    }
}

// What makes a line seen in one language seen in the other: the built stories of every language number
// the same lines the same way.
TEST(DialogLineIndex, EveryStoryNumbersItsLinesAlikeInEveryLanguage) {
    const fs::path stories = fs::path(LANTRENS_RESOURCE_ROOT) / "stories";
    int compared = 0;
    // The en_US folder leads: a story found there without a zh_CN counterpart fails below, while
    // one that exists in zh_CN alone is not visited.
    for (const auto& entry : fs::recursive_directory_iterator(stories / "en_US")) {
        if (entry.path().extension() != ".flfl")
            continue;
        const std::string relative = fs::relative(entry.path(), stories / "en_US").string();
        auto en = StoryLoader::load(LANTRENS_RESOURCE_ROOT, "stories/en_US/" + relative);
        auto zh = StoryLoader::load(LANTRENS_RESOURCE_ROOT, "stories/zh_CN/" + relative);
        ASSERT_TRUE(en && zh) << relative;
        const DialogLineIndex a(en), b(zh);
        EXPECT_EQ(a.get_shape(), b.get_shape()) << relative;
        EXPECT_EQ(paths(a), paths(b)) << relative;
        // Two stories without dialog lines would agree without proving anything.
        EXPECT_GT(a.get_line_count(), 0) << relative;
        ++compared;
    }
    EXPECT_GT(compared, 0) << "no stories under " << stories;
}
