// Walk throughput of the story runner with eight listeners, over a generated tree with every kind of
// line the parser produces (pictures, commands, dialog and narration, menus with their branches and
// jump-backs, checks with their bodies). Two sets of listeners: the presentation's eight members with
// the methods each of them answers, and eight members that each answer every method (five times the
// calls, the worst case).
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFFunctionTable.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryNodeListener.h"

#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

// What the listeners do with a call: nothing, in a way the compiler may not drop. Each member answers
// the steps its role names (every step for the null listener).
class BenchListener : public eng::Node, public StoryNodeListener {
    ENG_CLASS(BenchListener, eng::Node)
public:
    explicit BenchListener(uint8_t steps) : eng::Node("Listener"), steps_(steps) {
        add_to_group(Story::LISTENER_GROUP);
    }
    uint8_t get_story_steps() const override { return steps_; }
    void set_cg(std::string_view cg) override { benchmark::DoNotOptimize(cg.data()); }
    void set_music(std::string_view music) override { benchmark::DoNotOptimize(music.data()); }
    void set_sounds(const std::vector<std::string>& sounds) override { benchmark::DoNotOptimize(&sounds); }
    void update_video_pool(const std::vector<std::string>& videos) override {
        benchmark::DoNotOptimize(&videos);
    }
    void queue_transition(std::string_view from, std::string_view to, std::string_view transition) override {
        benchmark::DoNotOptimize(from.data());
        benchmark::DoNotOptimize(to.data());
        benchmark::DoNotOptimize(transition.data());
    }
    void dialog(const Speaker& speaker, const std::string& name, const std::string& message) override {
        benchmark::DoNotOptimize(&speaker);
        benchmark::DoNotOptimize(&name);
        benchmark::DoNotOptimize(&message);
    }
    void choice(const std::vector<std::string>& messages) override { benchmark::DoNotOptimize(&messages); }
    void excute_story_node(const FFNode& node, bool) override {
        benchmark::DoNotOptimize(&node);
        ++executed;
    }
    // A command's one argument.
    void one(const eng::Variant& a) { benchmark::DoNotOptimize(&a); }
    int64_t executed = 0;

private:
    uint8_t steps_;
};

class NullListener : public BenchListener {
    ENG_CLASS(NullListener, BenchListener)
public:
    NullListener() : BenchListener(0xff) {}
    static void bind_methods(eng::MethodTable& t) {
        for (const char* command : {"play_music", "play_sound", "stop_sound", "load_video", "free_video"})
            t.bind<&NullListener::one>(command);
    }
};

// The presentation's members, each with the listener steps and commands it answers.
enum class Role {
    VN_SCREEN,
    TEXTBOX,
    CHOICE_MENU,
    CHOICE_CONTAINER,
    BACKGROUND,
    TRANSITION_PLAYER,
    VIDEO_POOL,
    AUDIO
};

constexpr uint8_t steps_of(Role role) {
    using L = StoryNodeListener;
    switch (role) {
    case Role::TEXTBOX:
        return L::DIALOG;
    case Role::CHOICE_MENU:
        return L::CHOICE;
    case Role::CHOICE_CONTAINER:
        return L::CHOICE | L::EXCUTE_STORY_NODE;
    case Role::BACKGROUND:
        return L::SET_CG | L::QUEUE_TRANSITION | L::EXCUTE_STORY_NODE;
    case Role::TRANSITION_PLAYER:
        return L::QUEUE_TRANSITION;
    case Role::VIDEO_POOL:
        return L::UPDATE_VIDEO_POOL;
    case Role::AUDIO:
        return L::SET_MUSIC | L::SET_SOUNDS;
    default:
        return 0;
    }
}

template <Role R>
class PresentationMember : public BenchListener {
    ENG_CLASS(PresentationMember, BenchListener)
public:
    PresentationMember() : BenchListener(steps_of(R)) {}
    static void bind_methods(eng::MethodTable& t) {
        using M = PresentationMember;
        auto commands = [&](std::initializer_list<const char*> names) {
            for (const char* name : names)
                t.bind<&M::one>(name);
        };
        switch (R) {
        case Role::VN_SCREEN:
            commands({"mc_name_input", "club_name_input"});
            break;
        case Role::TEXTBOX:
            commands({"pause", "change_mc_name", "close_textbox"});
            break;
        case Role::VIDEO_POOL:
            commands({"load_video", "free_video", "free_all"});
            break;
        case Role::AUDIO:
            commands({"stop_music", "play_sound", "stop_sound"});
            break;
        default:
            break;
        }
    }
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

// Walks the generated story again and again; add_listeners joins the eight members and answers the
// counter of executed nodes of one that sees every node.
template <class AddListeners>
void walk(benchmark::State& state, AddListeners add_listeners) {
    eng::Console::set_quiet(true);
    FFParser parser;
    std::shared_ptr<FFEvent> tree(
        parser.to_event(generate(static_cast<int>(state.range(0))), "walk.flfl").event.release());
    tree->init();
    eng::SceneTree scene;
    auto* story = scene.get_root()->create_child<Story>();
    AlternateTable table;
    story->set_function_table(&table);
    const int64_t& executed = add_listeners(*scene.get_root());
    int pick = 0;
    for (auto _ : state) {
        story->start_from_event(tree, true);
        while (story->is_running()) {
            if (story->get_current_node()->kind() == FFNode::Kind::CHOICE)
                story->select_choice_item_index(pick++ % 2);
            else
                story->forward();
        }
        // Each walk is a first playthrough: the runner's notes would otherwise grow without end.
        story->dialog_history.clear();
        story->node_meta.clear();
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
    state.SetLabel("budget >= 5,000,000 executed nodes/s");
    eng::Console::set_quiet(false);
}

void BM_StoryWalkPresentation(benchmark::State& state) {
    walk(state, [](eng::Node& root) -> const int64_t& {
        // In the presentation's layout order.
        auto* background = root.create_child<PresentationMember<Role::BACKGROUND>>();
        root.create_child<PresentationMember<Role::TRANSITION_PLAYER>>();
        root.create_child<PresentationMember<Role::VIDEO_POOL>>();
        root.create_child<PresentationMember<Role::VN_SCREEN>>();
        root.create_child<PresentationMember<Role::TEXTBOX>>();
        root.create_child<PresentationMember<Role::CHOICE_CONTAINER>>();
        root.create_child<PresentationMember<Role::CHOICE_MENU>>();
        root.create_child<PresentationMember<Role::AUDIO>>();
        return background->executed;
    });
}

void BM_StoryWalkEveryMethod(benchmark::State& state) {
    walk(state, [](eng::Node& root) -> const int64_t& {
        auto* first = root.create_child<NullListener>();
        for (int i = 1; i < 8; ++i)
            root.create_child<NullListener>();
        return first->executed;
    });
}

// About 1,500 and 30,000 executed nodes per walk: a story that stays in the caches and one that does not.
BENCHMARK(BM_StoryWalkPresentation)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoryWalkEveryMethod)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
