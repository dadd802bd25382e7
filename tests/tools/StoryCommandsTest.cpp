/*
 * Starts the tool's story commands without a shell and checks exit status, stdout and stderr
 * separately. A script is dumped as JSON and compared node by node with a table; the same script,
 * compiled and dumped again, must give the same text. The remaining tests feed small scripts,
 * written into a temporary folder, to compile, check, dump and shape, to fix the diagnostics and
 * the status: 0 for success, 1 for a fault in a story, 2 for a wrong call or an absent input.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

extern char** environ;

namespace {

// The status stays -1 when the tool could not be started or did not exit by itself, so it equals
// none of the expected codes.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps the bytes as they are, and an absent file reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs lantrens-tool with an argument vector, capturing both streams.
ToolRun tool(std::vector<std::string> args) {
    // The process id keeps test processes running side by side apart, and the counter the calls
    // within one process.
    static int counter = 0;
    fs::path base = fs::temp_directory_path() /
                    ("story_tool_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::string out_file = base.string() + ".out", err_file = base.string() + ".err";
    // The program's name must be in place before the pointers are taken: an insert afterwards
    // could move the strings and leave argv pointing at freed memory. `args` is a copy and lives
    // until the child has been waited for.
    args.insert(args.begin(), LANTRENS_TOOL);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // posix_spawn finds the end of the argument vector by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirection is done in the child, so this process keeps its own stdout and stderr. Files
    // instead of pipes mean that no amount of output can block the tool while waitpid runs.
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ToolRun run;
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code and is told as -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Both files are read only after waitpid, when the tool has written everything, and removed
    // after that.
    run.out = slurp(out_file);
    run.err = slurp(err_file);
    fs::remove(out_file);
    fs::remove(err_file);
    return run;
}

const std::string NIGHT_WALK =
    std::string(LANTRENS_TEST_FIXTURES) + "/StoryMachine/fixtures/stories/en_US/Episode/night_walk.flfl";

// Gives each test an empty folder named by process id. SetUp clears it as well as TearDown, since
// a run that was killed may have left a folder under the same id.
class StoryTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("story_tool_dir_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Makes the parent folders, writes the bytes unchanged and returns the full path, ready to be
    // an argument. The temporary stream has closed the file by then.
    std::string write(const std::string& rel, const std::string& text) {
        fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    fs::path dir;
};

} // namespace

TEST_F(StoryTool, DumpOfTheNightWalkMatchesItsTable) {
    ToolRun run = tool({"story", "dump", NIGHT_WALK});
    ASSERT_EQ(run.status, 0) << run.err;
    // `j` is not const, so a top-level key that is absent reads as null and fails its comparison.
    json j = json::parse(run.out);
    EXPECT_EQ(j["name"], "night_walk");
    EXPECT_EQ(j["locale"], "en_US");
    EXPECT_EQ(j["headers"], json::parse(R"({"title": ["A Night Walk"]})"));
    EXPECT_EQ(j["errors"], json::array());

    using L = std::vector<std::string>;
    // One expected node. `last` and `next` are the paths of its neighbours, and cg, music, sounds
    // and videos the state the dump gives for it.
    struct Row {
        std::string path;
        int ln;
        std::string kind, last, next, cg, music;
        L sounds, videos;
        json own; // the kind's own fields and continuations
    };
    const L R{"rain"}, V{"river_loop"}, N{};
    const std::string S = "street_night", M = "night_theme";
    // nlohmann::json reads a braced list of pairs that each begin with a string as an object, so
    // this is two fields, not an array.
    auto after_choice = json{{"is_jump_after_choice", true}, {"from_choice_path", "night_walk:6"}};
    // Rows stand in dump order: the main line first, then each branch. Music, sounds and videos
    // include the node's own command: "rain" is there from night_walk:2 and gone at night_walk:7,
    // which stops it. A picture counts only from the next dialog: set at night_walk:0, it is first
    // current at night_walk:4. The branches of the choice point back at night_walk:6, the choice
    // itself, but FFCheck3 at night_walk:7, the node before its check. Jumps back lead to
    // night_walk:7, behind the choice.
    std::vector<Row> rows = {
        {"night_walk", 0, "FFEvent", "", "night_walk:0", "", "", N, N, json::object()},
        {"night_walk:0",
         2,
         "FFCG",
         "night_walk",
         "night_walk:1",
         "",
         "",
         N,
         N,
         {{"cg_name", "street_night"}, {"transition", "fade"}, {"is_video", false}}},
        {"night_walk:1",
         3,
         "FFCommand",
         "night_walk:0",
         "night_walk:2",
         "",
         M,
         N,
         N,
         {{"function", "play_music"}, {"parameters", {"night_theme"}}}},
        {"night_walk:2",
         4,
         "FFCommand",
         "night_walk:1",
         "night_walk:3",
         "",
         M,
         R,
         N,
         {{"function", "play_sound"}, {"parameters", {"rain"}}}},
        {"night_walk:3",
         5,
         "FFCommand",
         "night_walk:2",
         "night_walk:4",
         "",
         M,
         R,
         V,
         {{"function", "load_video"}, {"parameters", {"river_loop"}}}},
        {"night_walk:4",
         6,
         "FFDialog",
         "night_walk:3",
         "night_walk:5",
         S,
         M,
         R,
         V,
         {{"actor", "Mia"}, {"message", "You came after all."}}},
        {"night_walk:5",
         7,
         "FFDialog",
         "night_walk:4",
         "night_walk:6",
         S,
         M,
         R,
         V,
         {{"actor", ""}, {"message", "It is colder than I thought."}}},
        {"night_walk:6",
         9,
         "FFChoice",
         "night_walk:5",
         "night_walk:7",
         S,
         M,
         R,
         V,
         {{"items", json::parse(R"([
             {"important": false, "message": "Talk about the rain", "jump_path": "night_walk/Choice0"},
             {"important": true, "message": "Ask about the lantern", "jump_path": "night_walk/Choice1"},
             {"important": true, "message": "Walk on", "jump_path": "night_walk/Choice2"}])")}}},
        {"night_walk:7",
         17,
         "FFCommand",
         "night_walk:6",
         "night_walk:8",
         S,
         M,
         N,
         V,
         {{"function", "stop_sound"}, {"parameters", {"rain"}}}},
        {"night_walk:8",
         18,
         "FFCheck",
         "night_walk:7",
         "night_walk:9",
         S,
         M,
         N,
         V,
         {{"expression", "has_seen(\"%rooftop_talk\")"}, {"jump_path", "night_walk/FFCheck3"}}},
        {"night_walk:9",
         20,
         "FFCG",
         "night_walk:8",
         "night_walk:10",
         S,
         M,
         N,
         V,
         {{"cg_name", "river_loop"}, {"is_video", true}, {"transition", "dissolve"}}},
        {"night_walk:10",
         21,
         "FFDialog",
         "night_walk:9",
         "",
         "river_loop",
         M,
         N,
         V,
         {{"actor", "Mia"}, {"message", "Look at the water."}}},
        {"night_walk/Choice0", 9, "FFEvent", "night_walk:6", "night_walk/Choice0:0", "", "", N, N,
         json::object()},
        {"night_walk/Choice0:0",
         10,
         "FFDialog",
         "night_walk/Choice0",
         "night_walk/Choice0:1",
         S,
         M,
         R,
         V,
         {{"actor", "Mia"}, {"message", "It has not stopped since noon."}}},
        {"night_walk/Choice0:1", 11, "FFJumpBack", "night_walk/Choice0:0", "night_walk:7", S, M, R, V,
         after_choice},
        {"night_walk/Choice1", 12, "FFEvent", "night_walk:6", "night_walk/Choice1:0", "", "", N, N,
         json::object()},
        {"night_walk/Choice1:0",
         13,
         "FFDialog",
         "night_walk/Choice1",
         "night_walk/Choice1:1",
         S,
         M,
         R,
         V,
         {{"actor", "Mia"}, {"message", "My grandmother made it."}}},
        {"night_walk/Choice1:1", 14, "FFJumpBack", "night_walk/Choice1:0", "night_walk:7", S, M, R, V,
         after_choice},
        {"night_walk/Choice2", 15, "FFEvent", "night_walk:6", "night_walk/Choice2:0", "", "", N, N,
         json::object()},
        {"night_walk/Choice2:0", 16, "FFJumpBack", "night_walk/Choice2", "night_walk:7", S, M, R, V,
         after_choice},
        {"night_walk/FFCheck3", 18, "FFEvent", "night_walk:7", "night_walk/FFCheck3:0", "", "", N, N,
         json::object()},
        {"night_walk/FFCheck3:0",
         19,
         "FFDialog",
         "night_walk/FFCheck3",
         "night_walk:9",
         S,
         M,
         N,
         V,
         {{"actor", "Mia"}, {"message", "Like that night on the roof, {MC}."}}},
    };
    const json& nodes = j["nodes"];
    // Must stop the test on a mismatch, because the loop indexes `nodes` by the row number.
    ASSERT_EQ(nodes.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const json& n = nodes[i];
        SCOPED_TRACE(r.path);
        EXPECT_EQ(n["path"], r.path);
        EXPECT_EQ(n["src_ln"], r.ln);
        EXPECT_EQ(n["kind"], r.kind);
        EXPECT_EQ(n["last_path"], r.last);
        EXPECT_EQ(n["next_path"], r.next);
        // value() throws on anything but an object, so a row without own fields holds
        // json::object() and not an empty pair of braces, which would be null.
        EXPECT_EQ(n["is_jump_after_choice"], r.own.value("is_jump_after_choice", false));
        EXPECT_EQ(n["from_choice_path"], r.own.value("from_choice_path", ""));
        // Event nodes open the story or a branch; their rows leave the state columns blank and
        // those are not compared.
        if (r.kind == "FFEvent")
            continue;
        EXPECT_EQ(n["current_cg"], r.cg);
        EXPECT_EQ(n["current_music"], r.music);
        EXPECT_EQ(n["current_sounds"], r.sounds);
        EXPECT_EQ(n["videos_to_load"], r.videos);
        // Nodes whose row has no transition must still carry the field, as an empty string.
        EXPECT_EQ(n["transition"], r.own.value("transition", ""));
        // Only the fields named in the row are compared; another field in the dump goes unnoticed.
        for (const auto& [key, value] : r.own.items())
            EXPECT_EQ(n[key], value) << key;
    }
}

// The output path holds neither the story's name nor its locale, yet both dumps must be equal to
// the byte, so the compiled tree has to carry them itself.
TEST_F(StoryTool, CompiledTreeDumpsLikeItsScript) {
    std::string quoted = write("stories/en_US/Episode/q.flfl", "$ bg\nMia: \"Quoted\" \\ slash\n");
    for (const std::string& source : {NIGHT_WALK, quoted}) {
        // Nothing here makes the "out" folder, so compile has to. The second round writes over the
        // first one's tree.
        std::string out = (dir / "out/tree.flfl").string();
        ToolRun compile = tool({"story", "compile", source, "-o", out});
        ASSERT_EQ(compile.status, 0) << compile.err;
        ToolRun a = tool({"story", "dump", source});
        ToolRun b = tool({"story", "dump", out});
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(a.out, b.out);
    }
    // Node 0 is the event and 1 the picture, so 2 is the dialog; its quotes and backslash come
    // through as text.
    EXPECT_EQ(json::parse(tool({"story", "dump", quoted}).out)["nodes"][2]["message"], "\"Quoted\" \\ slash");
}

TEST_F(StoryTool, ExitStatusAndDiagnostics) {
    std::string good = write("s/en_US/Episode/good.flfl", "$ bg\nMia: hi\n");
    std::string bad = write("s/en_US/Episode/bad.flfl", "$ bg\nMia:\n\tMia: lost\n");
    std::string out = (dir / "bad_tree.flfl").string();
    // An earlier result stands at the output path; a failed compile must take it away, so that
    // nobody goes on using a tree that no longer fits its script.
    write("bad_tree.flfl", "stale");

    ToolRun compile_bad = tool({"story", "compile", bad, "-o", out});
    EXPECT_EQ(compile_bad.status, 1);
    EXPECT_EQ(compile_bad.err, bad + ":2: empty line\n" + bad +
                                   ":3: indented line has no option or check above it to belong to\n");
    EXPECT_FALSE(fs::exists(out));

    EXPECT_EQ(tool({"story", "check", good}).status, 0);
    // The folder holds a good and a bad script; one bad one is enough for status 1.
    ToolRun check_dir = tool({"story", "check", (dir / "s").string()});
    EXPECT_EQ(check_dir.status, 1);
    EXPECT_NE(check_dir.err.find(bad + ":3: "), std::string::npos);

    ToolRun damaged = tool({"story", "dump", write("damaged.flfl", "LTFF\x01")});
    EXPECT_EQ(damaged.status, 1);
    ToolRun dump_bad = tool({"story", "dump", bad});
    EXPECT_EQ(dump_bad.status, 1);
    EXPECT_NE(dump_bad.err.find(bad + ":2: empty line\n"), std::string::npos) << dump_bad.err;

    // Wrong calls, among them compile without -o, give 2, and so does a dump of an absent file; a
    // file that is there but damaged gave 1 above.
    EXPECT_EQ(tool({}).status, 2);
    EXPECT_EQ(tool({"story"}).status, 2);
    EXPECT_EQ(tool({"story", "compile", good}).status, 2);
    EXPECT_EQ(tool({"story", "dump", (dir / "missing.flfl").string()}).status, 2);
    EXPECT_EQ(tool({"story", "frobnicate"}).status, 2);
    EXPECT_EQ(tool({"story", "--help"}).status, 0);
}

TEST_F(StoryTool, ShapeComparesTheLanguages) {
    EXPECT_EQ(tool({"story", "shape", std::string(LANTRENS_SOURCE_DIR) + "/content"}).status, 0);

    write("stories/en_US/Episode/a.flfl", "$ bg\nMia: hi\n+ x\n\tMia: in\n");
    write("stories/zh_CN/Episode/a.flfl", "$ bg\nMia: 你好\n+ x\n\t$ other\n");
    write("stories/en_US/Playlet/only.flfl", "$ bg\n");
    ToolRun shape = tool({"story", "shape", dir.string()});
    EXPECT_EQ(shape.status, 1);
    EXPECT_NE(shape.err.find((dir / "stories/zh_CN/Episode/a.flfl").string() +
                             ":4: tree shape differs from " +
                             (dir / "stories/en_US/Episode/a.flfl").string() +
                             ":4: node \"Choice0:0\" FFCG here, but \"Choice0:0\" FFDialog there"),
              std::string::npos)
        << shape.err;
    // The path is where the zh_CN story would lie; with no file there to point into, the line is
    // 0.
    EXPECT_NE(
        shape.err.find((dir / "stories/zh_CN/Playlet/only.flfl").string() + ":0: story missing in zh_CN"),
        std::string::npos)
        << shape.err;
}
