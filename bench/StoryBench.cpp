/*
 * Times the path of a story from text to a usable tree, on one generated text shared by the
 * benchmarks. Parsing and encoding are measured together and apart, then loading a stored file
 * with init, then finding a saved position again in a tree. Whatever a benchmark does not mean to
 * measure, such as parsing before the encode-only loop, is done ahead of its loop.
 */
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/StoryLoader.h"
#include "StoryMachine/StoryPosition.h"

#include "engine/core/Console.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int LINES = 100000;

// A story of about LINES lines using every kind: pictures, commands, dialogs, menus with branches, checks.
const std::string& big_story() {
    // Built on the first call and kept for the run. Callers ask for it before their timed loops,
    // so building it is not measured.
    static const std::string text = [] {
        std::string s = "title: Bench\n";
        int n = 1;
        for (int block = 0; n < LINES; ++block) {
            s += "$ bg_" + std::to_string(block % 7) + " with fade\n";
            s += "@play_music theme_" + std::to_string(block % 3) + "\n";
            s += "@play_sound rain, 2\n";
            s += "Mia: Line " + std::to_string(block) + " of the \"long\" night, {MC}.\n";
            s += "It is narration without a speaker, a little longer than the others.\n";
            s += "+! Ask about the lantern\n";
            s += "\tMia: My grandmother made it.\n";
            s += "\t<-\n";
            s += "+ Walk on\n";
            s += "\tif has_seen(\"%rooftop\") and not has_seen(\"%harbour\"):\n";
            s += "\t\tMia: Like that night.\n";
            s += "\t<-\n";
            s += "@stop_sound\n";
            s += "# a comment\n";
            s += "Rosa: Tomorrow we clean.\n";
            n += 15;
        }
        return s;
    }();
    return text;
}

void report(benchmark::State& state, const char* budget) {
    // The budget is only printed beside the result; a slower run still completes normally.
    state.SetLabel(budget);
}

void BM_StoryCompile(benchmark::State& state) {
    const std::string& text = big_story();
    for (auto _ : state) {
        FFParser parser;
        FFParseResult r = parser.to_event(text, "stories/en_US/Episode/bench.flfl");
        std::string stored = FFStoredForm::encode(*r.event);
        benchmark::DoNotOptimize(stored.data());
    }
    // The rate multiplies LINES by the iteration count and divides by the time, so one iteration
    // must handle the whole story exactly once.
    state.counters["lines/s"] = benchmark::Counter(LINES, benchmark::Counter::kIsIterationInvariantRate);
    report(state, "budget >= 2,000,000 lines/s");
}
BENCHMARK(BM_StoryCompile)->Unit(benchmark::kMillisecond);

void BM_StoryParseOnly(benchmark::State& state) {
    const std::string& text = big_story();
    for (auto _ : state) {
        FFParser parser;
        FFParseResult r = parser.to_event(text, "stories/en_US/Episode/bench.flfl");
        benchmark::DoNotOptimize(r.event.get());
    }
    state.counters["lines/s"] = benchmark::Counter(LINES, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StoryParseOnly)->Unit(benchmark::kMillisecond);

void BM_StoryEncodeOnly(benchmark::State& state) {
    FFParser parser;
    FFParseResult r = parser.to_event(big_story(), "stories/en_US/Episode/bench.flfl");
    size_t bytes = 0;
    for (auto _ : state) {
        std::string stored = FFStoredForm::encode(*r.event);
        bytes = stored.size();
        benchmark::DoNotOptimize(stored.data());
    }
    state.counters["lines/s"] = benchmark::Counter(LINES, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["stored_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StoryEncodeOnly)->Unit(benchmark::kMillisecond);

void BM_StoryLoadInit(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time from writing to and removing each other's
    // file.
    fs::path file = fs::temp_directory_path() / ("story_bench_" + std::to_string(::getpid()) + ".flfl");
    FFParser parser;
    std::string error;
    // Parsing and saving happen once here; the loop pays for reading the stored file, init, and
    // freeing the tree at the end of each pass.
    StoryLoader::save_file(*parser.to_event(big_story(), file.string()).event, file.string(), error);
    for (auto _ : state) {
        auto tree = StoryLoader::load_file(file.string());
        tree->init();
        benchmark::DoNotOptimize(tree.get());
    }
    fs::remove(file);
    report(state, "budget <= 40 ms for 100,000 lines");
}
BENCHMARK(BM_StoryLoadInit)->Unit(benchmark::kMillisecond);

// A save whose path no longer names its line (the story was edited): every line is looked at once.
void BM_StoryPositionMoved(benchmark::State& state) {
    FFParser parser;
    std::shared_ptr<FFEvent> tree(parser.to_event(big_story(), "bench.flfl").event.release());
    tree->init();
    // Starts at the middle of the story and follows next until a dialog, since the middle line may
    // be of another kind.
    const FFNode* line = tree->get_line(tree->get_line_count() / 2);
    while (line->kind() != FFNode::Kind::DIALOG)
        line = line->next;
    eng::Dictionary saved{{StoryPosition::NODE_PATH_KEY, "0"}};
    StoryPosition::record(line, saved);
    for (auto _ : state) {
        StoryPosition::Result found = StoryPosition::find(*tree, saved);
        // Compares addresses: the search must return the very node that was recorded, not another
        // one with equal text.
        if (found.node != line)
            state.SkipWithError("the moved line was not found");
        benchmark::DoNotOptimize(found.node);
    }
    report(state, "no budget: once per load of a save whose story was edited, 100,000 lines");
}
BENCHMARK(BM_StoryPositionMoved)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
