/*
 * Feeds short script texts to FFParser and checks the tree that comes back: what counts as a
 * header, which class a body line gets, how tabs hang branches under menus and checks, and which
 * picture, music, sounds and videos a line carries. parse runs a new parser over a text, and body
 * puts a title line before it and hands back the event alone. at then finds a node by its path
 * below the root, and as views it as a concrete class. Links can be read right after parsing;
 * tests that compare resolved pointers mostly call init first. Expected error lines count from 1
 * and include the title line.
 */
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A new parser for each call, because a parser keeps the errors of the texts it read before. The
// default file name makes the root's path "t", which is why expected paths look like "t:1" or
// "t/Choice1:0".
FFParseResult parse(const std::string& text, const std::string& file = "stories/en_US/Episode/t.flfl") {
    FFParser parser;
    return parser.to_event(text, file);
}

// A header first, so that the body lines under test are read as body lines.
std::unique_ptr<FFEvent> body(const std::string& lines) {
    FFParseResult r = parse("title: t\n" + lines);
    // ASSERT_NE cannot be used in a function that returns a value, so a failure is recorded here
    // and the null pointer still goes out. Callers therefore assert on the result before they use
    // it.
    EXPECT_NE(r.event, nullptr);
    return std::move(r.event);
}

const FFNode& at(const FFEvent& root, const std::string& relative) {
    // The path leaves out the root's name: "1" is a line of the root, "Choice0:0" the first line
    // of the first option's branch, and "Choice0/Choice0:0" a line one menu deeper.
    const FFNode* n = root.get_node(relative);
    EXPECT_NE(n, nullptr) << relative;
    // Static, so that the reference handed out for a path that names nothing stays valid after the
    // return. The failure is already recorded by then.
    static FFEvent none;
    return n ? *n : none;
}

template <class T>
const T& as(const FFNode& n) {
    // The cast is not checked at run time. T must be the node's real class or a base of it, so
    // compare get_class first where the class is itself in question.
    return static_cast<const T&>(n);
}

} // namespace

TEST(FFParser, FirstLineInTheShapeOfAHeaderIsAHeader) {
    FFParseResult r = parse("Mia: Hello\nMia: Hello again\n$ bg\nMia: Hi");
    ASSERT_NE(r.event, nullptr);
    // The second header with the same key replaces the first. The value is an array even when it
    // holds one item.
    EXPECT_EQ(r.event->headers.get("Mia"), eng::Variant(eng::Array{"Hello again"}));
    // "$ bg" does not have the shape of a header and so ends them. After it the same "Mia: ..."
    // shape is read as dialog, which leaves two of the four lines in the tree.
    ASSERT_EQ(r.event->get_line_count(), 2);
    EXPECT_EQ(r.event->get_line(0)->get_class(), std::string("FFCG"));
    EXPECT_EQ(as<FFDialog>(*r.event->get_line(1)).actor, "Mia");
}

TEST(FFParser, BodyLineKinds) {
    struct Case {
        std::string line;
        std::string kind;
        // A null check means that the row tests the class alone. The casts inside a check rest on
        // the row's kind, so the two must name the same class.
        std::function<void(const FFLine&)> check;
    };
    // Neighbouring rows mark the borders between the kinds. The space decides between "$street",
    // which is narration, and "$ street dusk", which is a picture. "$v clip" is a video, but "$ v
    // street" is a picture named v. Three words without "with", as in "$ a b c", are narration
    // again.
    std::vector<Case> cases = {
        {"$street", "FFDialog", [](auto& l) { EXPECT_EQ(as<FFDialog>(l).message, "$street"); }},
        {"$ street dusk", "FFCG",
         [](auto& l) {
             EXPECT_EQ(as<FFCG>(l).cg_name, "street");
             // A second word is the transition even without "with" before it.
             EXPECT_EQ(l.transition, "dusk");
             EXPECT_FALSE(as<FFCG>(l).is_video);
         }},
        {"$ v street", "FFCG",
         [](auto& l) {
             EXPECT_EQ(as<FFCG>(l).cg_name, "v");
             EXPECT_EQ(l.transition, "street");
         }},
        {"$v clip with dissolve", "FFCG",
         [](auto& l) {
             EXPECT_TRUE(as<FFCG>(l).is_video);
             EXPECT_EQ(as<FFCG>(l).cg_name, "clip");
             // The word "with" is dropped and does not become part of the name or the transition.
             EXPECT_EQ(l.transition, "dissolve");
         }},
        {"$ 港口 with fade", "FFCG", [](auto& l) { EXPECT_EQ(as<FFCG>(l).cg_name, "港口"); }},
        {"$ a b c", "FFDialog", nullptr},
        {"@play_sound rain, 3", "FFCommand",
         [](auto& l) {
             EXPECT_EQ(as<FFCommand>(l).function, "play_sound");
             // Arguments get a type while they are read: rain stays a string, but 3 is compared as
             // a number.
             EXPECT_EQ(as<FFCommand>(l).parameters, (eng::Array{"rain", 3}));
         }},
        {"@pause", "FFCommand", [](auto& l) { EXPECT_TRUE(as<FFCommand>(l).parameters.empty()); }},
        {"@ pause", "FFDialog", nullptr},
        {"<-", "FFJumpBack", nullptr},
        {"<- back", "FFDialog", [](auto& l) { EXPECT_EQ(as<FFDialog>(l).message, "<- back"); }},
        {"<-:x", "FFDialog", [](auto& l) { EXPECT_EQ(as<FFDialog>(l).actor, "<-"); }},
        {"+", "FFDialog", [](auto& l) { EXPECT_EQ(as<FFDialog>(l).message, "+"); }},
        {"if ready:", "FFCheck", [](auto& l) { EXPECT_EQ(as<FFCheck>(l).expression, "ready"); }},
        {"if  a() :", "FFCheck", [](auto& l) { EXPECT_EQ(as<FFCheck>(l).expression, "a() "); }},
        {"if ready: then", "FFDialog",
         [](auto& l) {
             // Text after the colon rules out a check, so the line falls through to dialog and its
             // actor is everything before the colon.
             EXPECT_EQ(as<FFDialog>(l).actor, "if ready");
             EXPECT_EQ(as<FFDialog>(l).message, "then");
         }},
        {"iffy:", "FFDialog", nullptr},
        {"Time: five", "FFDialog",
         [](auto& l) {
             EXPECT_EQ(as<FFDialog>(l).actor, "Time");
             EXPECT_EQ(as<FFDialog>(l).message, "five");
         }},
        {"罗莎 : 你好：朋友", "FFDialog",
         [](auto& l) {
             EXPECT_EQ(as<FFDialog>(l).actor, "罗莎");
             // The split is at the first colon and takes the spaces around it. The wide colon
             // further on stays in the message.
             EXPECT_EQ(as<FFDialog>(l).message, "你好：朋友");
         }},
        {R"(Mia: She said "go" \o/)", "FFDialog",
         [](auto& l) { EXPECT_EQ(as<FFDialog>(l).message, R"(She said \"go\" \\o/)"); }},
        {"Mia: a\tb", "FFDialog", [](auto& l) { EXPECT_EQ(as<FFDialog>(l).message, "a\\tb"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A narration line first ends the headers: "Time: five" must be read as a body line.
        auto root = body("start\n" + c.line);
        ASSERT_TRUE(root);
        ASSERT_EQ(root->get_line_count(), 2);
        const FFLine& line = *root->get_line(1);
        EXPECT_EQ(line.get_class(), c.kind);
        if (c.check)
            c.check(line);
    }
}

TEST(FFParser, ChoiceItems) {
    struct Case {
        std::string line;
        bool important;
        std::string message;
    };
    // The mark counts only when it directly follows the plus and text comes after it: "+! Ask" is
    // important, while "+!" and "+ !x" are plain options whose text contains the mark. The space
    // after the plus may be left out, and an arrow is ordinary text.
    std::vector<Case> cases = {
        {"+ Go -> harbour", false, "Go -> harbour"},
        {"+! Ask", true, "Ask"},
        {"+!", false, "!"},
        {"+ !x", false, "!x"},
        {"+去码头", false, "去码头"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto root = body(c.line);
        ASSERT_TRUE(root);
        ASSERT_EQ(root->get_line_count(), 1);
        const auto& choice = as<FFChoice>(*root->get_line(0));
        ASSERT_EQ(choice.items.size(), 1u);
        EXPECT_EQ(choice.items[0]->important, c.important);
        EXPECT_EQ(choice.items[0]->message, c.message);
        // An item has no path of its own but shares that of the menu line it belongs to.
        EXPECT_EQ(choice.items[0]->path, choice.path);
    }
}

TEST(FFParser, ReportsLineErrorsAndKeepsTheLines) {
    FFParser parser;
    std::vector<std::pair<int, std::string>> signalled;
    // Connected before to_event, because the signal is emitted during that call.
    parser.error.connect([&](int ln, std::string msg) { signalled.emplace_back(ln, msg); });
    FFParseResult r = parser.to_event("title: t\n$ bg\nMia:\nevent: start\n", "a.flfl");
    ASSERT_NE(r.event, nullptr);
    // A line with an error still takes its place in the tree, so the picture and both faulty
    // dialog lines are counted.
    EXPECT_EQ(r.event->get_line_count(), 3);
    EXPECT_EQ(as<FFDialog>(*r.event->get_line(2)).actor, "event");
    std::vector<FFParseResult::Error> expected = {{3, "empty line"},
                                                  {4, "probably invalid event name at line"}};
    EXPECT_EQ(r.errors, expected);
    ASSERT_EQ(signalled.size(), 2u);
    EXPECT_EQ(signalled[1], std::make_pair(4, std::string("probably invalid event name at line")));

    // Errors accumulate over every file the same parser reads.
    FFParseResult second = parser.to_event("$ bg\nMia:\n", "b.flfl");
    ASSERT_EQ(second.errors.size(), 3u);
    EXPECT_EQ(second.errors[2].ln, 2);
}

TEST(FFParser, LinesThatCannotBePlacedBuildNoTree) {
    struct Case {
        std::string text;
        int ln;
    };
    // The first three rows break the rule of depth: a line may go one tab deeper, and only below
    // an option or a check. The others are not valid UTF-8: bytes that cannot occur in it, an
    // encoded surrogate, and a slash spread over two bytes.
    std::vector<Case> cases = {
        {"title: t\n\tMia: deeper with nothing to enter", 2},
        {"title: t\nMia: hi\n\tMia: deeper after a dialog line", 3},
        {"title: t\n+ a\n\t\tMia: two levels at once", 3},
        {"title: t\nMia: \xff\xfe broken", 2},
        {"title: t\nMia: \xed\xa0\x80 surrogate", 2},
        {"title: t\nMia: \xc0\xaf overlong", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FFParseResult r = parse(c.text);
        // Unlike the line errors in the test above, these give no event at all, so a caller has to
        // test the pointer before using it.
        EXPECT_EQ(r.event, nullptr);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].ln, c.ln);
    }
}

TEST(FFParser, DeepNestingIsBoundedAndHugeInputParses) {
    std::string deep = "title: t\n";
    // The options go one tab deeper each time and run past the limit, so the parser has to give up
    // in the middle of the text.
    for (int d = 0; d <= FFParser::MAX_DEPTH + 5; ++d)
        deep += std::string(d, '\t') + "+ o\n";
    FFParseResult r = parse(deep);
    EXPECT_EQ(r.event, nullptr);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_EQ(r.errors[0].ln, FFParser::MAX_DEPTH + 3);

    std::string nested = "title: t\n";
    // Depths 0 to MAX_DEPTH - 1, after which the unindented "end" closes all of these levels in
    // one step.
    for (int d = 0; d < FFParser::MAX_DEPTH; ++d)
        nested += std::string(d, '\t') + "+ o\n";
    nested += "end";
    FFParseResult ok = parse(nested);
    ASSERT_NE(ok.event, nullptr);
    // Nothing is compared afterwards: the call has to come back from a tree this deep.
    ok.event->init();

    std::string big = "title: t\n" + std::string(1 << 20, 'x') + "\n";
    for (int i = 0; i < 20000; ++i)
        big += "+ a\n\tb\n";
    FFParseResult large = parse(big);
    ASSERT_NE(large.event, nullptr);
    // The options stand next to each other and form one menu, but each has a branch event of its
    // own, which makes 20000 events under the root.
    EXPECT_EQ(large.event->events.size(), 20000u);
    EXPECT_EQ(as<FFDialog>(*large.event->get_line(0)).message.size(), 1u << 20);
}

TEST(FFParser, NameAndLocaleComeFromThePath) {
    struct Case {
        std::string file, name, locale;
    };
    // The name is the file name without its ending. The locale comes from the folder after
    // "stories", wherever that stands in the path, or else from a suffix such as "-zh_TW", which
    // is then cut from the name. With neither, FALLBACK_LOCALE is used.
    std::vector<Case> cases = {
        {"stories/en_US/Episode/night_walk.flfl", "night_walk", "en_US"},
        {"res/stories/zh_CN/Playlet/ec_1.flfl", "ec_1", "zh_CN"},
        {"walk-zh_TW.flfl", "walk", "zh_TW"},
        {"walk.flfl", "walk", FFParser::FALLBACK_LOCALE},
    };
    for (const Case& c : cases) {
        FFParseResult r = parse("$ bg", c.file);
        ASSERT_NE(r.event, nullptr);
        EXPECT_EQ(r.event->name, c.name) << c.file;
        // The root's path is its name and not the file's path, so the paths of its nodes do not
        // depend on where the file lies.
        EXPECT_EQ(r.event->path, c.name) << c.file;
        EXPECT_EQ(r.event->locale, c.locale) << c.file;
    }
}

TEST(FFParser, HeadersReadTheirValuesAsArguments) {
    // The text begins with a UTF-8 byte order mark. It has to be dropped, or it would become part
    // of the key "tags".
    FFParseResult r = parse("\xEF\xBB\xBFtags: a, \"b c\", [1, 2]\n标题: 夜\n$ bg");
    ASSERT_NE(r.event, nullptr);
    // Commas split the value except inside quotes and brackets, so this header has three arguments
    // and the last of them is a list.
    EXPECT_EQ(r.event->headers.get("tags"), eng::Variant(eng::Array{"a", "b c", eng::Array{1, 2}}));
    EXPECT_EQ(r.event->headers.get("标题"), eng::Variant(eng::Array{"夜"}));
}

TEST(FFParser, BlankAndCommentLinesBetweenAnItemAndItsBodyChangeNothing) {
    auto plain = body("+ a\n\tMia: x\nMia: y");
    // The added lines have fewer tabs than the body that follows. If they counted as a return to
    // depth 0, the option's branch would close before its body was read.
    auto spaced = body("+ a\n\n# note\n   \n\tMia: x\n\n#\nMia: y");
    ASSERT_TRUE(plain && spaced);
    plain->init();
    spaced->init();
    EXPECT_EQ(at(*spaced, "Choice0:0").next_path, at(*plain, "Choice0:0").next_path);
    EXPECT_TRUE(at(*spaced, "Choice0:0").is_jump_after_choice);
    EXPECT_EQ(at(*spaced, "Choice0:0").next, &at(*spaced, "1"));
}

TEST(FFParser, OptionWithoutBodyHasAnEmptyBranch) {
    auto root = body("+ a\n+ b\n\tMia: x\nMia: after");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->events.size(), 2u);
    // The option gets an event although it has no body, so events and options keep the same
    // numbers.
    EXPECT_TRUE(root->events[0]->lines.empty());
    EXPECT_TRUE(root->events[0]->next_path.empty());
    EXPECT_EQ(root->events[0]->last_path, "t:0");
}

TEST(FFParser, MenusSideBySideAndMenusJoinedAfterABranchBody) {
    // Branch bodies between options do not split a menu. A line at the options' own depth does, as
    // the second text shows.
    auto joined = body("+ a\n\tMia: x\n+ b\n\tMia: y\n+ c");
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->get_line_count(), 1);
    EXPECT_EQ(as<FFChoice>(*joined->get_line(0)).items.size(), 3u);

    auto split = body("+ a\nMia: between\n+ b\n+ c");
    ASSERT_TRUE(split);
    ASSERT_EQ(split->get_line_count(), 3);
    EXPECT_EQ(as<FFChoice>(*split->get_line(0)).items.size(), 1u);
    EXPECT_EQ(as<FFChoice>(*split->get_line(2)).items.size(), 2u);
    EXPECT_EQ(split->events[1]->last_path, "t:2");
}

TEST(FFParser, CarriedPictureInMenusFollowsTheFileOrder) {
    auto root = body("$ first\n"
                     "Mia: menu ahead\n"
                     "+ a\n"
                     "\t$ second\n"
                     "\tMia: a1\n"
                     "\tMia: a2\n"
                     "+ b\n"
                     "\tMia: b1\n"
                     "\tMia: b2\n"
                     "\t@play_music late\n"
                     "Mia: after\n");
    ASSERT_TRUE(root);
    struct Row {
        std::string path, cg, music;
    };
    // A picture line records the state before it, but a command records the state after it:
    // Choice1:2 is the @play_music line itself and already carries "late".
    std::vector<Row> rows = {
        {"0", "", ""},
        {"1", "first", ""},
        {"2", "first", ""},
        {"Choice0:0", "first", ""}, // a picture line records the picture before it
        {"Choice0:1", "second", ""},
        {"Choice1:0", "first", ""},  // every branch starts from the menu's picture
        {"Choice1:1", "second", ""}, // later lines follow the file order
        {"Choice1:2", "second", "late"},
        {"3", "second", "late"},
    };
    for (const Row& row : rows) {
        const auto& line = as<FFLine>(at(*root, row.path));
        EXPECT_EQ(line.current_cg, row.cg) << row.path;
        EXPECT_EQ(line.current_music, row.music) << row.path;
    }
}

TEST(FFParser, AMenuWithoutAPictureGivesNoneOfItsOptionsTheFirstBranchsPicture) {
    // Before any picture the menu records none: the picture shown stays.
    auto root = body("Menu ahead.\n"
                     "+ a\n"
                     "\t$ second\n"
                     "\tMia: a1\n"
                     "+ b\n"
                     "\tMia: b1\n"
                     "+ c\n"
                     "\tMia: c1\n");
    ASSERT_TRUE(root);
    const auto& menu = as<FFChoice>(at(*root, "1"));
    EXPECT_EQ(menu.current_cg, "");
    for (const auto& item : menu.items)
        EXPECT_EQ(item->current_cg, "") << item->message;
    // The first lines go back to what the menu recorded, so the picture shown in the first branch
    // does not leak into the start of the second or third.
    for (const char* first_line : {"Choice0:0", "Choice1:0", "Choice2:0"})
        EXPECT_EQ(as<FFLine>(at(*root, first_line)).current_cg, "") << first_line;
    EXPECT_EQ(as<FFLine>(at(*root, "Choice0:1")).current_cg, "second");
}

TEST(FFParser, CommandAfterAPictureKeepsTheEarlierPicture) {
    auto root = body("$ one\nMia: x\n$ two\n@play_sound s\nif f():\n\tMia: in\nMia: y");
    ASSERT_TRUE(root);
    EXPECT_EQ(as<FFLine>(at(*root, "3")).current_cg, "one");
    EXPECT_EQ(as<FFLine>(at(*root, "4")).current_cg, "one");
    EXPECT_EQ(as<FFLine>(at(*root, "FFCheck0:0")).current_cg, "two");
    EXPECT_EQ(as<FFLine>(at(*root, "5")).current_cg, "two");
    EXPECT_EQ(as<FFLine>(at(*root, "5")).current_sounds, std::vector<std::string>{"s"});
}

TEST(FFParser, SoundsAndVideosFollowTheirCommands) {
    auto root =
        body("@play_sound a\n@play_sound b\n@play_sound a\n@stop_sound a\n@load_video v\n@load_video w\n"
             "@free_video v\n@stop_sound\n@play_music m\n@stop_music");
    ASSERT_TRUE(root);
    using L = std::vector<std::string>;
    EXPECT_EQ(as<FFLine>(at(*root, "3")).current_sounds, (L{"b", "a"}));
    EXPECT_EQ(as<FFLine>(at(*root, "6")).videos_to_load, (L{"w"}));
    // @stop_sound without a name clears the whole list.
    EXPECT_TRUE(as<FFLine>(at(*root, "7")).current_sounds.empty());
    EXPECT_EQ(as<FFLine>(at(*root, "8")).current_music, "m");
    EXPECT_EQ(as<FFLine>(at(*root, "9")).current_music, "");
}

TEST(FFParser, ReturningSeveralLevelsGivesOneContinuation) {
    auto root = body("+ a\n"
                     "\tMia: a0\n"
                     "\t+ inner\n"
                     "\t\tMia: deep\n"
                     "Mia: after\n");
    ASSERT_TRUE(root);
    root->init();
    const FFNode& deep = at(*root, "Choice0/Choice0:0");
    EXPECT_TRUE(deep.is_jump_after_choice);
    // "deep" closes two menus at once. It is tied to the outer menu t:0, not to the inner one, and
    // leads straight to t:1.
    EXPECT_EQ(deep.from_choice_path, "t:0");
    EXPECT_EQ(deep.next_path, "t:1");
    EXPECT_EQ(deep.next, &at(*root, "1"));
    // The inner menu is the last line of its branch and gets no continuation of its own.
    EXPECT_TRUE(at(*root, "Choice0:1").next_path.empty());
}

TEST(FFParser, EveryClosedBranchLinksBackAndTheLastOneAtTheEndDoesNot) {
    auto root = body("+ a\n\tMia: a0\n+ b\n\tMia: b0\nMia: mid\n+ c\n\tMia: c0");
    ASSERT_TRUE(root);
    // Both options of the first menu lead to the line after it, including "a", whose branch was
    // closed by the next option.
    EXPECT_EQ(at(*root, "Choice0:0").next_path, "t:1");
    EXPECT_TRUE(at(*root, "Choice0:0").is_jump_after_choice);
    EXPECT_EQ(at(*root, "Choice1:0").next_path, "t:1");
    // Choice2:0 is the body of "+ c". The text ends there, so no line follows that could close the
    // branch and set a link.
    EXPECT_FALSE(at(*root, "Choice2:0").is_jump_after_choice);
    EXPECT_TRUE(at(*root, "Choice2:0").next_path.empty());
}

TEST(FFParser, CheckBodyStartsAfterTheNodeReadBeforeIt) {
    auto root = body("+ a\n\tMia: a0\n+ b\n\tMia: b0\nif f():\n\tMia: in\n");
    ASSERT_TRUE(root);
    const FFEvent& check_body = *root->events[2];
    // Checks and options share one numbering: the two options take 0 and 1, so the check's event
    // is number 2.
    EXPECT_EQ(check_body.name, "FFCheck2");
    // The node before the body is the last one read ahead of the check, b0, and not the check line
    // t:1 itself.
    EXPECT_EQ(check_body.last_path, "t/Choice1:0");
    // The check closes the menu's last branch: b0 continues after the menu, at the check.
    EXPECT_EQ(at(*root, "Choice1:0").next_path, "t:1");
    // A check that is the last line leaves its body's end without a next.
    EXPECT_TRUE(at(*root, "FFCheck2:0").next_path.empty());

    auto first = parse("if f():\n\tMia: x");
    ASSERT_NE(first.event, nullptr);
    EXPECT_TRUE(first.event->events[0]->last_path.empty());
}

TEST(FFParser, InitResolvesTheSameLinksTheParserSet) {
    auto root =
        body("$ bg\n+ a\n\tMia: x\n\tif f():\n\t\tMia: y\n\t<-\n+! b\nMia: z\nif g():\n\tMia: w\nMia: end");
    ASSERT_TRUE(root);
    using Links = std::vector<std::tuple<std::string, const FFNode*, const FFNode*, const FFNode*>>;
    // Gathers the path and the three pointers of an event, its lines and its child events, in a
    // fixed order. It is a std::function because it calls itself.
    std::function<void(const FFEvent&, Links&)> collect = [&](const FFEvent& e, Links& out) {
        out.emplace_back(e.path, e.last, e.next, e.from_choice);
        for (auto& l : e.lines)
            out.emplace_back(l->path, l->last, l->next, l->from_choice);
        for (auto& c : e.events)
            collect(*c, out);
    };
    Links parsed, inited, again;
    collect(*root, parsed);
    root->init();
    collect(*root, inited);
    root->init();
    collect(*root, again);
    // Pointers are compared by address, so the three lists have to come from the same tree. init
    // must find the nodes the parser had linked, and a second init must change nothing.
    EXPECT_EQ(parsed, inited);
    EXPECT_EQ(inited, again);
}
