// The cost the seen lines add to each dialog line shown: marking a line seen before, marking lines for
// the first time, and numbering the lines of a tree when an event starts (on the walk's own trees).
#include "Global/Persistent/Persistent.h"
#include "Global/Persistent/SeenLines.h"
#include "StoryMachine/DialogLineIndex.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"

#include "engine/core/Console.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Dialog and narration of a usual length, with a menu of two branches every fifty lines.
std::shared_ptr<FFEvent> make_tree(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        // Tested before the odd case because 49, 99 and so on are odd too. 2,000 lines give 40
        // menus, 960 lines of dialog and 1,000 of narration.
        if (i % 50 == 49)
            text += fmt::format(
                "+ Ask about the lantern {}\n\tMia: It was my mother's.\n+ Walk on\n\tWe walk on.\n", i);
        else if (i % 2)
            text += fmt::format("Mia: Line {} of the evening, about the lanterns along the quay.\n", i);
        else
            text += fmt::format("The rain on the river, line {}, and the festival far away.\n", i);
    }
    FFParser parser;
    // The parser's result gives up its ownership here, so the tree outlives both the result and
    // the parser.
    std::shared_ptr<FFEvent> tree(parser.to_event(text, "bench.flfl").event.release());
    tree->init();
    return tree;
}

// The index is gone on return while the pointers stay in use, so the caller must keep the tree
// alive as long as it holds them.
std::vector<const FFNode*> dialog_lines(const std::shared_ptr<FFEvent>& tree) {
    DialogLineIndex index(tree);
    std::vector<const FFNode*> out;
    for (int i = 0; i < index.get_line_count(); ++i)
        out.push_back(&index.get_line(i));
    return out;
}

void BM_MarkLineSeenBefore(benchmark::State& state) {
    eng::Console::set_quiet(true);
    auto tree = make_tree(2000);
    const std::vector<const FFNode*> lines = dialog_lines(tree);
    Persistent store("/nonexistent/Persistent");
    SeenLines seen(&store);
    // Every line is marked once before timing, so the loop meets only lines already seen.
    for (const FFNode* line : lines)
        seen.mark(line);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seen.mark(lines[i]));
        // Walks round all the lines instead of repeating one, and needs at least one line for the
        // remainder.
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MarkLineSeenBefore);

void BM_MarkNewLines(benchmark::State& state) {
    eng::Console::set_quiet(true);
    auto tree = make_tree(2000);
    const std::vector<const FFNode*> lines = dialog_lines(tree);
    Persistent store("/nonexistent/Persistent");
    for (auto _ : state) {
        // A new SeenLines per iteration has no marks of its own from the last one; the store
        // behind it is shared by all. Making and destroying it is part of the time.
        SeenLines seen(&store);
        for (const FFNode* line : lines)
            benchmark::DoNotOptimize(seen.mark(line));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_MarkNewLines)->Unit(benchmark::kMicrosecond);

void BM_NumberTheLinesOfATree(benchmark::State& state) {
    auto tree = make_tree(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built anew each time, because the numbering is the work measured; the tree is parsed
        // once, outside the loop.
        DialogLineIndex index(tree);
        benchmark::DoNotOptimize(index.get_shape());
    }
    // Counts the lines asked of make_tree, where a menu is one: 100,000 include 2,000 menus, each
    // of four lines of text.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumberTheLinesOfATree)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
