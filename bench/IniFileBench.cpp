/*
 * Measures the three costs of a large save held as an IniFile: building it key by key, turning it
 * into text and parsing that text back. All three start from the same generated file, so their
 * times can be set side by side. Writing and parsing prepare their input before the timed loop and
 * also report throughput in bytes, while the build benchmark times the generator itself. Nothing
 * touches the disk.
 */
#include "engine/core/Console.h"
#include "engine/io/IniFile.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

// A save of 2,000 sim nodes: about nine keys each, of the kinds the sim nodes write.
IniFile make_save() {
    IniFile f;
    f.set_value("meta", "name", "Save1");
    f.set_value("meta", "unix_time", 1700000000);
    // The values follow from the index, so each call gives the same file. Node 7, for example, has
    // seen false, start_time 28, count 0 and the faction path ending in F2.
    for (int i = 0; i < 2000; ++i) {
        const std::string s = "node_" + std::to_string(i);
        f.set_value(s, "playing", false);
        f.set_value(s, "seen", i % 3 == 0);
        f.set_value(s, "missed", false);
        f.set_value(s, "start_time", i * 4);
        f.set_value(s, "end_time", -1);
        f.set_value(s, "count", i % 7);
        f.set_value(s, "faction_path", NodePath("/root/Sim/Factions/F" + std::to_string(i % 5)));
        // The quotes inside the text make the writer and the parser handle quoted characters too,
        // not just plain values.
        f.set_value(s, "members_paths", Array{NodePath("%A"), NodePath("%B"), "text \"quoted\""});
        f.set_value(s, "td_count_left", Dictionary{{NodePath("%C"), 3}, {"inti", 0.75}});
    }
    return f;
}

void BM_IniFileWrite(benchmark::State& state) {
    const IniFile f = make_save();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = f.to_text();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // The file is const, so each pass yields the same length, and iterations times the last size
    // is the total written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_IniFileWrite)->Unit(benchmark::kMillisecond);

void BM_IniFileParse(benchmark::State& state) {
    const std::string text = make_save().to_text();
    for (auto _ : state) {
        // A new object for each pass keeps the keys of the previous parse out of the measurement.
        IniFile f;
        if (f.parse(text) != OK)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IniFileParse)->Unit(benchmark::kMillisecond);

// Building the file from the nodes' dictionaries, as the save manager does before writing.
void BM_IniFileBuild(benchmark::State& state) {
    // The time includes make_save()'s own string building for section names and paths, not just
    // the set_value calls.
    for (auto _ : state) {
        IniFile f = make_save();
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_IniFileBuild)->Unit(benchmark::kMillisecond);

} // namespace

// Written out instead of using BENCHMARK_MAIN, so that the console is quiet before the first
// benchmark runs and the budget is printed after the results.
int main(int argc, char** argv) {
    Console::set_quiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Budget: a whole save write <= 15 ms and a load <= 15 ms (2,000 sim nodes).\n");
    return 0;
}
