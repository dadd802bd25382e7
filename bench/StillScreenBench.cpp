// What a still screen costs the whole process, measured from outside it: the real game binary in a
// 1600x900 window under SDL's offscreen driver (OpenGL on llvmpipe), its user and system time from
// /proc/PID/stat over 10 s while it shows the main menu, the VN screen waiting on a shown line of ec_1,
// and the widget gallery. Budget: under 5% of one core. Also the loop's pace when every frame changes
// and nothing tells a rate (no target, no refresh rate, vertical synchronisation ignored): 60 fps.
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/os/MainLoop.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Gui.h"
#include "support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double MEASURED_SECONDS = 10.0;

// utime + stime of the process, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::vector<std::string> fields;
    std::string field;
    for (char c : stat.substr(close + 2)) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (fields.size() < 13)
        return -1;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Child spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    child.out = fdopen(fds[0], "r");
    return child;
}

// Reads the child's output until a line holds the marker; false when it ends first.
bool wait_for(FILE* out, const std::string& marker) {
    char line[4096];
    while (std::fgets(line, sizeof line, out))
        if (std::string(line).find(marker) != std::string::npos)
            return true;
    return false;
}

void still_screen(benchmark::State& state, const std::string& scenario) {
    const std::string game = LANTRENS_GAME;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lantrens-still-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    setenv("LANTRENS_DOCUMENTS_DIR", (dir / "Documents").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    std::vector<std::string> args{game, "--windowed", "1600x900"};
    if (scenario.empty()) {
        args.push_back("--ui-gallery");
    } else {
        const std::string file = (dir / "still.scenario").string();
        std::ofstream(file) << scenario << "run " << MEASURED_SECONDS + 6 << "\n";
        args.insert(args.end(), {"--scenario", file});
    }
    for (auto _ : state) {
        Child child = spawn(args);
        if (child.pid < 0 || !child.out) {
            state.SkipWithError("the game could not be started");
            break;
        }
        // The gallery runs in real time from its start; give it the time to open and settle.
        const bool ready = scenario.empty() ? true : wait_for(child.out, "[Scenario] real time");
        std::this_thread::sleep_for(std::chrono::seconds(scenario.empty() ? 4 : 2));
        const double before = cpu_seconds(child.pid);
        std::this_thread::sleep_for(std::chrono::duration<double>(MEASURED_SECONDS));
        const double after = cpu_seconds(child.pid);
        kill(child.pid, SIGTERM);
        std::fclose(child.out);
        int status = 0;
        waitpid(child.pid, &status, 0);
        if (!ready || before < 0 || after < 0) {
            state.SkipWithError("the game did not reach the still screen");
            break;
        }
        state.SetIterationTime(MEASURED_SECONDS);
        state.counters["cpu_percent_of_a_core"] = 100.0 * (after - before) / MEASURED_SECONDS;
        state.counters["budget_percent"] = 5;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_StillMainMenu(benchmark::State& state) {
    still_screen(state, "start\nadvance 4\nexpect screen == MainMenu\nkey Escape\nadvance 1\n");
}
void BM_StillVNWaitingOnAShownLine(benchmark::State& state) {
    still_screen(
        state,
        "start\nadvance 4\nexpect screen == MainMenu\nkey Escape\nadvance 0.5\nclick 539 602\nadvance 1.5\n"
        "expect screen == VN\nwait-transition\nadvance 2\n");
}
void BM_StillWidgetGallery(benchmark::State& state) {
    still_screen(state, "");
}
BENCHMARK(BM_StillMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StillVNWaitingOnAShownLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StillWidgetGallery)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Changes every frame, so every frame is drawn and presented.
class Flicker : public eng::ColorRect {
public:
    Flicker() : eng::ColorRect("Flicker") { set_process(true); }

protected:
    void on_process(double) override { set_color({static_cast<double>(++frames_ % 2), 0, 0, 1}); }

private:
    int frames_ = 0;
};

void BM_UnpacedLoopKeeps60(benchmark::State& state) {
    auto window = offscreen_window();
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    eng::SceneTree tree;
    eng::Input input(tree);
    const eng::InputMap map = eng::InputMap::with_defaults();
    eng::MainLoop loop(tree, *window, input, &map);
    eng::Gui::of(&tree)->set_renderer(&window->get_renderer());
    auto* flicker = tree.get_root()->create_child<Flicker>();
    flicker->set_size({2560, 1440});
    window->set_target_fps(0);
    for (auto _ : state) {
        const uint64_t before = loop.get_present_count();
        const auto start = std::chrono::steady_clock::now();
        loop.run(3.0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["fps"] = static_cast<double>(loop.get_present_count() - before) / took;
        state.counters["refresh_rate_told"] = window->get_refresh_rate();
    }
    tree.get_root()->remove_child(flicker);
}
BENCHMARK(BM_UnpacedLoopKeeps60)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
