// What a player waits for, timed from outside the process: the real game binary started as a player
// starts it, from exec to its first present showing the main menu, beside the floor program
// (bench/floor: a bare window of the same renderer drawing one line of CJK text) started the same way;
// the two interleaved in the same run. Then the resident memory of each, steady at its first picture.
// Budgets: the start within 100 ms of the floor (aim: 20 ms); at the main menu <= 60 MB above the floor.
#include "Global/GameSettings/GameSettings.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"
#include "support/BenchUserDirs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double first_ms = -1;
    double resident_mb = 0;
};

double resident_mb_of(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/statm").c_str(), "r");
    if (!f)
        return 0;
    long pages = 0, resident = 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Starts the program with its stdout on a pipe, waits for the marker line (at most 20 s), then for
// `settle` seconds more, reads its resident memory and stops it.
Run run_until(const std::vector<std::string>& argv, const std::string& marker, double settle) {
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string seen;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (run.first_ms < 0 && Clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos)
            run.first_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    if (run.first_ms >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        run.resident_mb = resident_mb_of(pid);
    }
    kill(pid, SIGTERM);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

double median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void use_offscreen_temp_user_dirs() {
    use_temp_user_dirs();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// range(0): 1 for the floating 3D menu (the desktop's default), 0 for the picture menu.
void BM_ProcessStartToMainMenu(benchmark::State& state) {
    use_offscreen_temp_user_dirs();
    const std::string settings = GameSettings::default_save_path();
    eng::Files::make_dirs(eng::Files::parent_dir(settings));
    eng::Files::write_atomic(settings, state.range(0) ? "[settings]\n\nUse3dMainMenu=true\n"
                                                      : "[settings]\n\nUse3dMainMenu=false\n");
    const std::string bench_dir = eng::UserDirs::executable_dir();
    const std::string game = eng::Files::join(bench_dir, "../lantrens");
    const std::string floor = eng::Files::join(bench_dir, "lantrens-floor");
    const std::string resources = eng::Files::join(bench_dir, "../resources");
    if (!eng::Files::exists(game) || !eng::Files::exists(floor)) {
        state.SkipWithError("the game or the floor program is not built");
        return;
    }
    std::vector<double> floor_ms, game_ms, floor_mb, game_mb;
    for (auto _ : state) {
        // Interleaved, so that both see the same machine.
        const Run f = run_until({floor, resources, "--quit-after", "30"}, "[Floor] presented", 2.0);
        const Run g = run_until({game, "--windowed", "1600x900"}, "[Main] main menu presented", 2.0);
        if (f.first_ms < 0 || g.first_ms < 0) {
            state.SkipWithError(f.first_ms < 0 ? "the floor never presented"
                                               : "the game never presented its menu");
            return;
        }
        floor_ms.push_back(f.first_ms);
        game_ms.push_back(g.first_ms);
        floor_mb.push_back(f.resident_mb);
        game_mb.push_back(g.resident_mb);
    }
    state.counters["floor_ms"] = median(floor_ms);
    state.counters["game_ms"] = median(game_ms);
    state.counters["above_floor_ms"] = median(game_ms) - median(floor_ms);
    state.counters["floor_MB"] = median(floor_mb);
    state.counters["game_MB"] = median(game_mb);
    state.counters["above_floor_MB"] = median(game_mb) - median(floor_mb);
    state.SetLabel(std::string(state.range(0) ? "3D" : "2D") +
                   " menu, medians; budget: start <= floor + 100 ms (aim 20), menu <= floor + 60 MB");
}
BENCHMARK(BM_ProcessStartToMainMenu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

BENCHMARK_MAIN();
