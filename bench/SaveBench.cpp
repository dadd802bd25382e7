#include "support/GeneratedCity.h"

#include "Global/Persistent/Persistent.h"
#include "Global/SaveManager/SaveManager.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace eng;

// Budgets: new_save + write of 2,000 sim nodes <= 15 ms; load_save <= 15 ms.
namespace {

// A simulation event as the save sees it: nine keys of the kinds events write.
class SimEvent : public Node {
    ENG_CLASS(SimEvent, Node)
public:
    // The index travels beside the name because serialize() derives its values from it, which
    // makes the events differ.
    SimEvent(std::string name, int i) : Node(std::move(name)), i_(i) {}
    static void bind_methods(MethodTable& t) {
        // Bound by name so that the pair can be called on a node known only as a Node.
        t.bind<&SimEvent::serialize>("serialize");
        t.bind<&SimEvent::deserialize>("deserialize");
    }
    // For i_ = 33 this gives seen and missed true (33 divides by 3 and by 11), start_time 132,
    // count 5, count_of_day 1 and triggerable true.
    Dictionary serialize() const {
        return Dictionary{{"playing", false},
                          {"seen", i_ % 3 == 0},
                          {"missed", i_ % 11 == 0},
                          {"start_time", i_ * 4},
                          {"end_time", -1},
                          {"count", i_ % 7},
                          {"count_of_day", i_ % 2},
                          {"triggerable", i_ % 5 != 0},
                          {"triggerable_in_week", Array{true, false, true, true, false, false, true}}};
    }
    // Takes one key of the nine, so the node itself adds little to the time of a load.
    void deserialize(const Dictionary& d) { count_ = d.get("count").as_int(); }

private:
    int i_;
    int64_t count_ = 0;
};

// A character: strings and node paths beside the numbers.
class SimCharacter : public Node {
    ENG_CLASS(SimCharacter, Node)
public:
    using Node::Node;
    static void bind_methods(MethodTable& t) {
        t.bind<&SimCharacter::serialize>("serialize");
        t.bind<&SimCharacter::deserialize>("deserialize");
    }
    // The same values for every character. faction_path holds double quotes, so a string
    // containing the quote character itself is among the data.
    Dictionary serialize() const {
        return Dictionary{{"inti", 12},
                          {"subm", 3},
                          {"hare", 0},
                          {"known", true},
                          {"faction_path", "Lanterns of the \"Old\" Quarter"},
                          {"available_for_mission", true}};
    }
    void deserialize(const Dictionary& d) { known_ = d.get("known").truthy(); }

private:
    bool known_ = false;
};

// The light fixture: 1,900 events and 100 characters, all in the "serializable" group. The Sim,
// Events and Characters nodes above them are not put in it.
struct World {
    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer and not a literal.
        dir = mkdtemp(pattern.data());
        // Must come before the Save is created and get_save_dir() is called. The last argument
        // overwrites the value left by an earlier fixture in this process, whose directory is
        // already gone.
        setenv("LANTRENS_DOCUMENTS_DIR", dir.c_str(), 1);
        Console::set_quiet(true);
        save = tree.get_root()->create_child<Save>(nullptr);
        Node* sim = tree.get_root()->create_child<Node>("Sim");
        Node* events = sim->create_child<Node>("Events");
        Node* characters = sim->create_child<Node>("Characters");
        for (int i = 0; i < 1900; ++i)
            events->create_child<SimEvent>("event_" + std::to_string(i), i)->add_to_group("serializable");
        for (int i = 0; i < 100; ++i)
            characters->create_child<SimCharacter>("character_" + std::to_string(i))
                ->add_to_group("serializable");
        path = Save::get_save_dir() + "/Save1.lntsav";
    }
    // Runs before the members are destroyed, so the tree still exists while the directory goes.
    // With ec a failed removal is reported there and not thrown out of a destructor.
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir, path;
    SceneTree tree;
    Save* save = nullptr;
};

void BM_NewSaveAndWrite(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        IniFile s = world.save->new_save();
        // Writes to the same path every time, so from the second iteration on a file is already
        // there.
        benchmark::DoNotOptimize(world.save->save(world.path, nullptr, s));
    }
}
BENCHMARK(BM_NewSaveAndWrite)->Unit(benchmark::kMillisecond);

// The disk's flush is not the game's work; this shows the part that is.
void BM_NewSaveAndText(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        IniFile s = world.save->new_save();
        benchmark::DoNotOptimize(s.to_text());
    }
}
BENCHMARK(BM_NewSaveAndText)->Unit(benchmark::kMillisecond);

void BM_LoadSave(benchmark::State& state) {
    World world;
    IniFile s = world.save->new_save();
    // The temporary directory starts empty, so a save has to be written before the loop can load
    // it.
    world.save->save(world.path, nullptr, s);
    for (auto _ : state)
        world.save->load_save(world.path);
}
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMillisecond);

// A city of real sim nodes read by the content loader: 1,850 events, 100 locations, 50 characters.
struct City {
    City() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("LANTRENS_DOCUMENTS_DIR", dir.c_str(), 1);
        Console::set_quiet(true);
        SimContentLoader::Result city =
            SimContentLoader::load_text(generated_city(1850, 100, 50), "city.yaml");
        // Leaves persistent, save and sim null together, so a caller that finds sim set may use
        // all three.
        if (!city.ok())
            return;
        // Created before the Save, which is given the pointer, and kept inside the temporary
        // directory.
        persistent = tree.get_root()->create_child<Persistent>(dir + "/Persistent");
        save = tree.get_root()->create_child<Save>(persistent);
        // Ownership passes to the tree and sim keeps a plain pointer, good for as long as the tree
        // lives. The sim is reset and started only once it is in the tree.
        sim = tree.get_root()->add_child(std::move(city.sim));
        sim->reset();
        sim->start_game();
        path = Save::get_save_dir() + "/Save1.lntsav";
    }
    ~City() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir, path;
    SceneTree tree;
    Persistent* persistent = nullptr;
    Save* save = nullptr;
    Sim* sim = nullptr;
};

void BM_CityNewSaveAndWrite(benchmark::State& state) {
    City city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    for (auto _ : state) {
        IniFile s = city.save->new_save();
        benchmark::DoNotOptimize(city.save->save(city.path, nullptr, s));
    }
    // Asked of the tree, since here the content and not this fixture decides which nodes join the
    // group.
    state.counters["members"] =
        static_cast<double>(city.tree.get_node_count_in_group(Save::SERIALIZABLE_GROUP));
}
BENCHMARK(BM_CityNewSaveAndWrite)->Unit(benchmark::kMillisecond);

void BM_CityLoadSave(benchmark::State& state) {
    City city;
    if (!city.sim) {
        state.SkipWithError("the generated city did not load");
        return;
    }
    IniFile s = city.save->new_save();
    city.save->save(city.path, nullptr, s);
    for (auto _ : state)
        city.save->load_save(city.path);
}
BENCHMARK(BM_CityLoadSave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
