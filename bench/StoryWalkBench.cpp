// Walk throughput of the story runner: eight listeners that answer every protocol method, over a
// generated tree with every kind of line the parser produces (pictures, commands, dialog and narration,
// menus with their branches and jump-backs, checks with their bodies).
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFFunctionTable.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"

#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

class NullListener : public eng::Node {
    ENG_CLASS(NullListener, eng::Node)
public:
    NullListener() : eng::Node("Listener") { add_to_group(Story::LISTENER_GROUP); }
    static void bind_methods(eng::MethodTable& t) {
        t.bind<&NullListener::one>("set_cg");
        t.bind<&NullListener::one>("set_music");
        t.bind<&NullListener::one>("set_sounds");
        t.bind<&NullListener::one>("update_video_pool");
        t.bind<&NullListener::three>("queue_transition");
        t.bind<&NullListener::two>("dialog");
        t.bind<&NullListener::one>("choice");
        t.bind<&NullListener::excute_story_node>("excute_story_node");
        for (const char* command : {"play_music", "play_sound", "stop_sound", "load_video", "free_video"})
            t.bind<&NullListener::one>(command);
    }
    void one(const eng::Variant& a) { benchmark::DoNotOptimize(&a); }
    void two(const eng::Variant& a, const eng::Variant& b) {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
    }
    void three(const eng::Variant& a, const eng::Variant& b, const eng::Variant& c) {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
        benchmark::DoNotOptimize(&c);
    }
    void excute_story_node(const eng::Variant& node, bool) {
        benchmark::DoNotOptimize(&node);
        ++executed;
    }
    int64_t executed = 0;
};

// Half of the checks hold.
class AlternateTable : public FFFunctionTable {
public:
    bool has_function(std::string_view name) const override { return name == "has_seen"; }
    bool call(std::string_view, const eng::Array& args, eng::Variant& result, std::string&) override {
        result = !args.empty() && args[0].as_string() == "%e0";
        return true;
    }
};

std::string generate(int blocks) {
    std::string text = "title: Walk\n";
    for (int i = 0; i < blocks; ++i)
        text += fmt::format("$ bg_{0} with fade\n"
                            "@play_music song_{1}\n"
                            "@play_sound s{2}\n"
                            "@load_video v{3}\n"
                            "Mia Lin: Line {4} for {{MC}}.\n"
                            "Narration {4}.\n"
                            "+ Option a {4}\n"
                            "\tMia: a {4}\n"
                            "\t<-\n"
                            "+ Option b {4}\n"
                            "\tMia: b {4}\n"
                            "\t@stop_sound s{2}\n"
                            "\t<-\n"
                            "@free_video v{3}\n"
                            "if has_seen(\"%e{5}\"):\n"
                            "\tMia: seen {4} at {{club}}\n"
                            "@stop_sound\n",
                            i % 7, i % 3, i % 5, i % 4, i, i % 2);
    return text;
}

void BM_StoryWalk(benchmark::State& state) {
    eng::Console::set_quiet(true);
    FFParser parser;
    std::shared_ptr<FFEvent> tree(
        parser.to_event(generate(static_cast<int>(state.range(0))), "walk.flfl").event.release());
    tree->init();
    eng::SceneTree scene;
    auto* story = scene.get_root()->create_child<Story>();
    AlternateTable table;
    story->set_function_table(&table);
    NullListener* first = nullptr;
    for (int i = 0; i < 8; ++i) {
        auto* listener = scene.get_root()->create_child<NullListener>();
        if (!first)
            first = listener;
    }
    int pick = 0;
    for (auto _ : state) {
        story->start_from_event(tree, true);
        while (story->is_running()) {
            if (story->get_current_node()->kind() == FFNode::Kind::CHOICE)
                story->select_choice_item_index(pick++ % 2);
            else
                story->forward();
        }
        story->dialog_history.clear();
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(first->executed), benchmark::Counter::kIsRate);
    state.SetLabel("budget >= 5,000,000 executed nodes/s");
    eng::Console::set_quiet(false);
}
// About 1,500 and 30,000 executed nodes per walk: a story that stays in the caches and one that does not.
BENCHMARK(BM_StoryWalk)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
