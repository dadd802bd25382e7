/*
 * Runs story check over copies of a clean content folder, each with one broken case laid over it,
 * and looks for the finding at the right file, line and severity. Further tests count the
 * findings, so that one mistake is not told twice, and try the forms a path can take: a single
 * script, a folder of content folders, an empty one. Shipped content must give no finding. The
 * last test works in-process: it compares the README with the generated reference and parses each
 * example line.
 */
#include "StoryLint.h"
#include "StoryReference.h"

#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"

#include "support/RunTool.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path FIXTURES = fs::path(LANTRENS_TEST_FIXTURES) / "tools/fixtures/lint";

// The exit status and the findings of one run; -1 is only the value before a run.
struct Check {
    int status = -1;
    json findings;
};

// stderr is dropped so that the text to parse is JSON alone. An answer without "findings" counts
// as having none, which is why tests that expect an empty list look at the status too.
Check story_check(const std::string& args) {
    ToolResult r = run_tool(std::string(LANTRENS_TOOL) + " story check --json " + args + " 2>/dev/null");
    Check c;
    c.status = r.status;
    c.findings = json::parse(r.out, nullptr, false).value("findings", json::array());
    return c;
}

// The clean content with one broken case laid over it, in a folder of its own.
fs::path broken_content(const TempUserDirs& dirs, const std::string& name) {
    const fs::path dir = fs::path(dirs.root()) / name;
    fs::copy(FIXTURES / "base", dir, fs::copy_options::recursive);
    // An empty name means the clean content alone, copied straight into the root. The overlay can
    // replace or add files but not take one of the base away.
    if (!name.empty())
        fs::copy(FIXTURES / "broken" / name, dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return dir;
}

// One finding per line, for the message of a failed expectation.
std::string all(const json& findings) {
    std::string out;
    for (const json& f : findings)
        out += f.dump() + "\n";
    return out;
}

} // namespace

TEST(StoryLintTest, CleanContentAndShippedContentHaveNoFinding) {
    TempUserDirs dirs;
    // The clean base has to pass first: a finding in it would turn up in every broken case as
    // well.
    Check base = story_check(broken_content(dirs, "").string());
    EXPECT_EQ(base.status, 0);
    EXPECT_TRUE(base.findings.empty()) << all(base.findings);

    // With no argument, the content folder where the tool is run from, its media as the build made them.
    ToolResult here = run_tool("cd " + std::string(LANTRENS_SOURCE_DIR) + " && " + LANTRENS_TOOL +
                               " story check --json 2>/dev/null");
    // Names the content folder and the built media outright; the run without arguments above must
    // find as many.
    Check built =
        story_check(std::string(LANTRENS_SOURCE_DIR) + "/content --media " + LANTRENS_RESOURCE_ROOT);
    EXPECT_EQ(here.status, 0);
    EXPECT_EQ(json::parse(here.out, nullptr, false).value("findings", json::array()).size(),
              built.findings.size());
    // Every picture, song and sound the shipped stories name is built.
    EXPECT_EQ(built.status, 0) << all(built.findings);
    EXPECT_TRUE(built.findings.empty()) << all(built.findings);
    // ... and has its source in the content folder, which counts as present with no built media.
    Check sources = story_check(std::string(LANTRENS_SOURCE_DIR) + "/content");
    EXPECT_EQ(sources.status, 0) << all(sources.findings);
    EXPECT_TRUE(sources.findings.empty()) << all(sources.findings);
}

TEST(StoryLintTest, EachMistakeIsFoundAtItsFileAndLine) {
    // One fixture folder under lint/broken and the finding it must give. `file` is relative to the
    // content folder, and `message` is a part of the text, not the whole.
    struct Case {
        const char* name;
        const char* file;
        int line;
        const char* severity;
        const char* message;
    };
    // Follows the constant in StoryLint, so switching the severity of absent media changes the
    // expected severity, and with it the exit status, in the media cases without touching the
    // table.
    const std::string media = StoryLint::MEDIA_SEVERITY == StoryLint::Severity::WARNING ? "warning" : "error";
    // `en`, `crates` and `media` have to outlive the table, which keeps only their c_str()
    // pointers.
    const std::string en = "stories/en_US/Episode/ec_1.flfl";
    const std::string crates = "stories/en_US/Scav/crates.flfl";
    const Case cases[] = {
        {"unknown_function", en.c_str(), 12, "error", "Function has_sen doesn't exist."},
        {"check_argument_count", en.c_str(), 12, "error",
         "Function is_inti_gte needs 2 arguments, but 1 are given."},
        {"check_argument_kind", en.c_str(), 12, "error",
         "arg #0(event) should be of type string, but is of type integer"},
        {"unknown_node", en.c_str(), 12, "error", "names no Event in the city: \"%cratez\""},
        {"node_of_wrong_class", en.c_str(), 12, "error", "names no Event in the city: \"%Mia\""},
        {"unknown_command", en.c_str(), 3, "error", "command @play_musik: no listener answers it"},
        {"command_argument_count", en.c_str(), 3, "error",
         "command @play_music takes 1 argument (SONG), but 2 are given"},
        {"unknown_speaker", en.c_str(), 5, "error",
         "speaker \"Mai\" is not in speakers.yaml: the line shows \"Mai\" as the name, untranslated"},
        {"untranslated_speaker", en.c_str(), 5, "error",
         "speaker \"Mai\" has no translation \"Mai:name\" in en_US"},
        {"bad_speakers", "speakers.yaml", 2, "error", "the colour of 'Mia' is \"#rrggbb\" or \"#rrggbbaa\""},
        {"narration_with_colon", en.c_str(), 6, "error", "looks like narration holding a colon"},
        {"missing_picture", en.c_str(), 2, media.c_str(), "picture \"streat\" is not in the content"},
        {"missing_video", crates.c_str(), 1, media.c_str(), "picture \"harbour_loop\" is not in the content"},
        {"missing_song", en.c_str(), 3, media.c_str(), "song \"themes\" is not in the content"},
        {"missing_sound", en.c_str(), 4, media.c_str(), "sound \"rains\" is not in the content"},
        {"spaces_for_tabs", en.c_str(), 8, "error", "indentation with spaces where the format wants tabs"},
        {"event_without_story", "sim/sim.yaml", 22, "error", "city event barrels has no story in zh_CN"},
        {"story_never_started", "stories/en_US/Scav/lost.flfl", 1, "warning",
         "story lost is started by no city event, menu or command"},
        {"shape_differs", "stories/zh_CN/Episode/ec_1.flfl", 9, "error", "tree shape differs from "},
        {"hub_skips_line", crates.c_str(), 8, "warning", "the hub rule makes this line unreachable"},
        {"check_ends_event", crates.c_str(), 5, "warning", "when this check fails the whole event ends"},
        {"option_without_lines", crates.c_str(), 6, "warning", "this option has no lines under it"},
        {"zh_ascii_punctuation", "stories/zh_CN/Episode/ec_1.flfl", 5, "warning",
         "ASCII \",\" in a Chinese line is drawn narrow against its neighbour: write the full-width \"，\""},
        {"unknown_header", en.c_str(), 1, "error", "unknown header \"titel\": did you mean \"title\"?"},
        {"first_line_header", crates.c_str(), 1, "error",
         "this first line is read as a header \"Mia\", not as a line of Mia"},
        {"empty_story", crates.c_str(), 1, "error", "the story is empty"},
        {"unknown_placeholder", en.c_str(), 5, "error",
         "unknown placeholder \"{mc}\": the line shows it as it stands (only {MC} and {club} are filled in); "
         "did you mean \"{MC}\"?"},
        {"unclosed_placeholder", en.c_str(), 5, "error", "the placeholder \"{MC\" is not closed"},
        {"lost_colon", en.c_str(), 12, "error", "this check has lost its colon"},
        {"text_after_jump_back", en.c_str(), 9, "error", "the text after \"<-\" makes this line narration"},
        {"jump_back_without_hub", crates.c_str(), 5, "warning",
         "this \"<-\" does nothing: the menu at line 3 has no important option (+!)"},
        {"one_line_branch", en.c_str(), 11, "warning",
         "picking \"Leave\" skips this line, the only one of its branch: with no \"<-\" after it"},
        {"stray_tab", en.c_str(), 10, "error",
         "this line went into the branch of the option at line 7 (\"+! Ask about the rain\"), after its "
         "\"<-\", "
         "because of the indent at its start"},
        {"tab_in_text", en.c_str(), 6, "error",
         "a tab inside the text (after \"I look\") is shown to the player as it stands"},
        {"stray_tab_one_language", "stories/zh_CN/Episode/ec_1.flfl", 14, "error",
         "this line is indented one level deeper than the same line of "},
        {"single_space", en.c_str(), 14, "error",
         "this line went into the block of the check at line 12 (\"if has_seen(\"%crates\"):\") because of "
         "the "
         "single space at its start"},
        {"zero_count", "sim/sim.yaml", 3, "error",
         "setting max_level is how many levels the club has: 0 is too few; write 1 or more"},
        {"bad_catalogue", "localization/en_US.po", 6, "error",
         "unterminated string; the game reads none of this catalogue's translations"},
        {"bad_yaml", "sim/sim.yaml", 12, "error",
         "the list opened with \"[\" on this line is not closed with \"]\""},
        // Measured with the fixture's fonts file (DejaVu Sans, as the game draws Latin text).
        {"long_line", en.c_str(), 6, "warning",
         "this line is too long for the textbox: at the usual text size it takes "},
        {"unknown_transition", en.c_str(), 2, "error",
         "unknown transition \"fdae\": the picture changes with the default one instead; did you mean "
         "\"fade\"?"},
        {"misnamed_location_story", "sim/sim.yaml", 13, "error",
         "day story of location Square square_dya has no story in en_US: "
         "stories/en_US/<Episode|Playlet|Scav|Location>/square_dya.flfl; did you mean \"square_day\"?"},
        {"unread_folder", "stories/en_US/Episodes/extra.flfl", 1, "error",
         "the game never reads this story: it reads stories/<language>/<Episode|Playlet|Scav|Location>/"
         "<name>.flfl only; did you mean the folder \"Episode\"?"},
        {"same_event_twice", crates.c_str(), 1, "error",
         "the event crates has a story in an earlier folder too"},
        {"unknown_channel", en.c_str(), 3, "error",
         "@play musik: the channel is music or sound, so nothing plays; did you mean \"music\"?"},
    };
    TempUserDirs dirs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so overlays do not mix.
        const fs::path dir = broken_content(dirs, c.name);
        Check check = story_check(dir.string());
        const std::string file = (dir / c.file).string();
        // One finding must match in all four points at once. Others may stand beside it here; the
        // next test is the one that counts.
        bool found = false;
        for (const json& f : check.findings)
            found = found || (f["file"] == file && f["line"] == c.line && f["severity"] == c.severity &&
                              f["message"].get<std::string>().find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << all(check.findings);
        // Warnings alone leave the status at 0. So a warning case also fails here when an error
        // turns up beside its warning.
        EXPECT_EQ(check.status, std::string(c.severity) == "error" ? 1 : 0) << all(check.findings);
    }
}

TEST(StoryLintTest, AMistakeGivesOneMessageNotItsFollowOns) {
    // Each of these also upsets the tree (a line without a block, a branch without its end, a shape that
    // differs from the other language's) or what is read with it (every translation of a catalogue
    // that does not read, the city): only the mistake itself is told.
    TempUserDirs dirs;
    // These names are in the table above as well, which proves what the single finding says; here
    // only the number counts.
    for (const char* name :
         {"lost_colon", "text_after_jump_back", "empty_story", "first_line_header", "stray_tab",
          "stray_tab_one_language", "single_space", "bad_catalogue", "bad_yaml"}) {
        Check check = story_check(broken_content(dirs, name).string());
        EXPECT_EQ(check.findings.size(), 1u) << name << "\n" << all(check.findings);
    }
}

TEST(StoryLintTest, ShapeFindingNamesBothFilesAndLines) {
    TempUserDirs dirs;
    const fs::path dir = broken_content(dirs, "shape_differs");
    Check check = story_check(dir.string());
    // Stops the test unless there is exactly one finding, since the next line reads the first.
    ASSERT_EQ(check.findings.size(), 1u) << all(check.findings);
    EXPECT_EQ(check.findings[0]["message"],
              "tree shape differs from " + (dir / "stories/en_US/Episode/ec_1.flfl").string() +
                  ":9: node \"Choice0:1\" FFCG here, but \"Choice0:1\" FFJumpBack there");
}

TEST(StoryLintTest, AStrayTabInOneLanguageIsToldWhereItPutsTheLine) {
    TempUserDirs dirs;
    const fs::path dir = broken_content(dirs, "stray_tab_one_language");
    const std::string en = (dir / "stories/en_US/Episode/ec_1.flfl").string();
    const std::string zh = (dir / "stories/zh_CN/Episode/ec_1.flfl").string();
    Check deeper = story_check(dir.string());
    ASSERT_EQ(deeper.findings.size(), 1u) << all(deeper.findings);
    EXPECT_EQ(
        deeper.findings[0]["message"],
        "this line is indented one level deeper than the same line of " + en +
            ":14: the indent puts it into the block of the check at line 12 (\"if has_seen(\"%crates\"):\") "
            "in this language only, so the languages' trees differ; remove the stray tab");

    // The tab in the first language instead: the others are told where it lies.
    fs::copy_file(FIXTURES / "base/stories/zh_CN/Episode/ec_1.flfl", zh,
                  fs::copy_options::overwrite_existing);
    std::string text;
    {
        // The inner block closes the file before it is opened again for writing.
        std::ifstream in(en);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Stops the test when the fixture no longer has this command; npos as a position would make
    // the insert throw.
    const size_t at = text.find("@stop_sound rain");
    ASSERT_NE(at, std::string::npos);
    // The whole text is already in memory when opening the stream empties the file. The temporary
    // closes at the end of the statement, so the tool then reads the complete script.
    std::ofstream(en) << text.insert(at, "\t");
    Check less = story_check(dir.string());
    ASSERT_EQ(less.findings.size(), 1u) << all(less.findings);
    EXPECT_EQ(less.findings[0]["file"], zh);
    EXPECT_EQ(less.findings[0]["line"], 14);
    EXPECT_EQ(less.findings[0]["message"],
              "this line is indented one level less than the same line of " + en +
                  ":14, where the indent puts it into the block of the check at line 12 (\"if "
                  "has_seen(\"%crates\"):\"), so the languages' trees differ; a stray tab there, or one "
                  "missing here");
}

TEST(StoryLintTest, TextFormEmptyFolderAndSingleScripts) {
    TempUserDirs dirs;
    // This folder and the unknown_speaker one below lie side by side under the root, which the
    // check of the whole root relies on.
    const fs::path dir = broken_content(dirs, "missing_song");
    ToolResult text = run_tool(std::string(LANTRENS_TOOL) + " story check " + dir.string() + " 2>&1");
    EXPECT_NE(text.out.find((dir / "stories/en_US/Episode/ec_1.flfl").string() + ":3: "), std::string::npos)
        << text.out;

    // A script alone is judged against the content folder it lies in.
    const fs::path speaker = broken_content(dirs, "unknown_speaker");
    Check one = story_check((speaker / "stories/en_US/Episode/ec_1.flfl").string());
    EXPECT_EQ(one.status, 1);
    ASSERT_EQ(one.findings.size(), 1u) << all(one.findings);
    EXPECT_EQ(one.findings[0]["line"], 5);
    // Run from inside the content folder with a relative path: the content folder must still be
    // found, and the message shows the path as it was given.
    ToolResult inside = run_tool("cd " + (speaker / "stories").string() + " && " + LANTRENS_TOOL +
                                 " story check en_US/Episode/ec_1.flfl 2>&1");
    EXPECT_EQ(inside.status, 1);
    EXPECT_NE(inside.out.find("en_US/Episode/ec_1.flfl:5: speaker \"Mai\""), std::string::npos) << inside.out;

    // A folder of content folders: each is checked whole, with its own city.
    Check both = story_check(dirs.root());
    EXPECT_EQ(both.status, 1);
    // Each count adds 1 for a finding that has both the right message and the right file, so a
    // mistake credited to the neighbouring folder would leave it at 0.
    int speakers = 0, songs = 0;
    for (const json& f : both.findings) {
        const std::string message = f["message"];
        speakers += message.starts_with("speaker \"Mai\"") &&
                    f["file"] == (speaker / "stories/en_US/Episode/ec_1.flfl").string();
        songs += message.starts_with("song \"themes\"") &&
                 f["file"] == (dir / "stories/en_US/Episode/ec_1.flfl").string();
    }
    EXPECT_EQ(speakers, 1) << all(both.findings);
    EXPECT_EQ(songs, 1) << all(both.findings);
    // Together with the two counts this shows that neither folder adds anything beyond its one
    // mistake.
    EXPECT_EQ(both.findings.size(), 2u) << all(both.findings);

    // Made only now, because an empty content folder under the root would have added a finding to
    // the check of the root above.
    fs::create_directories(fs::path(dirs.root()) / "empty/stories");
    // The content folder and its stories folder are both accepted as the thing to check, and both
    // must say that there is nothing in it instead of passing in silence.
    for (const std::string& empty : {dirs.root() + "/empty", dirs.root() + "/empty/stories"}) {
        Check none = story_check(empty);
        EXPECT_EQ(none.status, 1) << empty;
        ASSERT_EQ(none.findings.size(), 1u) << empty;
        EXPECT_NE(none.findings[0]["message"].get<std::string>().find("nothing to check"), std::string::npos);
    }

    // Media made elsewhere (the built resources) are looked up there; a loop's samples are a folder.
    const fs::path made = fs::path(dirs.root()) / "made";
    // The song "themes", not found in the content before, now exists as a folder of samples. An
    // empty folder is enough.
    fs::create_directories(made / "audio/loops/themes");
    fs::copy(FIXTURES / "base/assets", made / "assets", fs::copy_options::recursive);
    fs::copy(FIXTURES / "base/audio/rain.ogg", made / "audio/rain.ogg");
    fs::copy(FIXTURES / "base/audio/theme.ogg", made / "audio/theme.ogg");
    // With the content's own audio gone, songs and sounds can only be found under --media, so an
    // empty list proves the lookup goes there.
    fs::remove_all(dir / "audio");
    EXPECT_EQ(story_check(dir.string() + " --media " + made.string()).findings, json::array());
}

// Keeps the written reference equal to the generated one, and the generated examples true to the
// parser.
TEST(StoryLintTest, ReadmeHoldsTheReferenceMadeFromTheTables) {
    std::ifstream in(std::string(LANTRENS_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const size_t begin = text.find(StoryReference::BEGIN);
    const size_t end = text.find(StoryReference::END);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The piece runs from the start of BEGIN to one character past END, the line break after it.
    // With BEGIN at 100 and an END of 20 characters at 500, that is 500 + 20 + 1 - 100 = 421
    // characters.
    EXPECT_EQ(text.substr(begin, end + StoryReference::END.size() + 1 - begin), StoryReference::markdown())
        << "README.md's story reference is stale: paste the output of `lantrens-tool story reference`";

    // Every example reads as the kind it stands for.
    for (const StoryReference::LineKind& kind : StoryReference::line_kinds()) {
        // A kind without a node class has no node of its own to look for.
        if (kind.node_class.empty())
            continue;
        FFParser parser;
        // A leading picture line ends the headers; options and checks get a body.
        const bool opens = kind.node_class == "FFChoiceItem" || kind.node_class == "FFCheck";
        FFParseResult r = parser.to_event("$ bg\n" + std::string(kind.example) + (opens ? "\n\tx\n" : "\n"),
                                          "stories/en_US/Episode/k.flfl");
        ASSERT_TRUE(r.event) << kind.example;
        ASSERT_EQ(r.event->lines.size(), 2u) << kind.example;
        const std::string got = r.event->lines[1]->get_class();
        // An option has no node of its own on the main line: the parser gathers options into an
        // FFChoice, so that is the class expected for FFChoiceItem.
        EXPECT_EQ(got, kind.node_class == "FFChoiceItem" ? "FFChoice" : kind.node_class) << kind.example;
    }
}
