#include "Global/background_loading/IndicatorItem.h"
#include "Global/background_loading/LoadingIndicator.h"
#include "Global/background_loading/background_loader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"
#include "engine/res/PackedScene.h"
#include "engine/res/TextResource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace eng;
using Mode = BackgroundLoader::Mode;
using namespace std::chrono_literals;

namespace {

constexpr double DT = 0.05;
constexpr auto TIMEOUT = 20s;

// Holds a loader inside one stage until the test opens it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool enabled = false, entered = false, open = false;

    void pass() {
        std::unique_lock lock(m);
        if (!enabled)
            return;
        entered = true;
        cv.notify_all();
        cv.wait_for(lock, TIMEOUT, [&] { return open; });
    }
    bool wait_entered() {
        std::unique_lock lock(m);
        return cv.wait_for(lock, TIMEOUT, [&] { return entered; });
    }
    void release() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
};

// Three stages of no work; the second one passes the gate. Counts opens and remembers the polling thread.
struct GateStats {
    std::atomic<int> opens{0};
    std::mutex m;
    std::vector<std::thread::id> poll_threads;
};

class GateLoader : public ResourceInteractiveLoader {
public:
    GateLoader(Gate& gate, GateStats& stats) : ResourceInteractiveLoader(3), gate_(gate), stats_(stats) {}

protected:
    Error load_stage(int stage, std::string&) override {
        {
            std::lock_guard lock(stats_.m);
            stats_.poll_threads.push_back(std::this_thread::get_id());
        }
        if (stage == 1)
            gate_.pass();
        return OK;
    }
    std::shared_ptr<Resource> take_resource() override { return std::make_shared<TextResource>("gate"); }

private:
    Gate& gate_;
    GateStats& stats_;
};

class BackgroundLoaderTest : public ::testing::TestWithParam<Mode> {
protected:
    std::string root = make_root();
    Gate gate;
    GateStats stats;
    ResourceLoader loader{root};
    SceneTree tree;
    BackgroundLoader* bl = nullptr;

    struct Emission {
        std::string path;
        bool stored;
        bool during_step;
        std::thread::id thread;
    };
    std::vector<Emission> emitted;
    bool in_step = false;

    static std::string make_root() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantrens-bgl-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    void SetUp() override {
        write("images/bg.txt", "bg");
        write("stories/a.txt", "a");
        write("stories/b.txt", "b");
        write("stories/c.txt", "c");
        write("scenes/vn.scene", "[scene]\n\nfactory=\"VN\"\nfiles=PackedStringArray(\"stories/a.txt\")\n");
        write("scenes/menu.scene",
              "[scene]\n\nfactory=\"Menu\"\nfiles=PackedStringArray(\"stories/b.txt\", \"stories/c.txt\")\n");
        write("scenes/hole.scene",
              "[scene]\n\nfactory=\"Menu\"\nfiles=PackedStringArray(\"stories/gone.txt\")\n");
        auto make = [](const PackedScene& s) { return std::make_unique<Node>(s.get_factory_name()); };
        loader.get_scene_registry().add("VN", make, {"images/bg.txt"});
        loader.get_scene_registry().add("Menu", make);
        loader.add_format_loader("gate", [this](const std::string&, Error&, std::string&) {
            ++stats.opens;
            return std::make_unique<GateLoader>(gate, stats);
        });
        bl = tree.get_root()->create_child<BackgroundLoader>(loader, GetParam());
        bl->resource_loaded.connect([this](std::string path) {
            emitted.push_back({path, bl->is_loaded(path), in_step, std::this_thread::get_id()});
        });
    }
    void TearDown() override {
        gate.release();
        std::filesystem::remove_all(root);
    }

    void write(const std::string& rel, std::string_view data) {
        std::string file = root + "/" + rel;
        ASSERT_EQ(Files::make_dirs(Files::parent_dir(file)), OK);
        ASSERT_EQ(Files::write_atomic(file, data), OK);
    }
    bool manual() const { return GetParam() == Mode::MANUAL; }

    void frame(double delta = DT) {
        in_step = true;
        tree.step(delta);
        in_step = false;
    }
    // Runs frames (and, without a thread, the worker's turns) until pred holds; false on timeout.
    template <class Pred>
    bool frames_until(Pred pred) {
        auto deadline = std::chrono::steady_clock::now() + TIMEOUT;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            frame();
            if (pred())
                break;
            if (manual())
                bl->run_worker_step();
            else
                bl->wait_for_handover(20ms);
        }
        return true;
    }
    bool announced(const std::string& path) const {
        return std::any_of(emitted.begin(), emitted.end(), [&](const Emission& e) { return e.path == path; });
    }
    int announcements(const std::string& path) const {
        return static_cast<int>(
            std::count_if(emitted.begin(), emitted.end(), [&](const Emission& e) { return e.path == path; }));
    }
    // Enough frames for any worker turn to have been taken and its hand-overs run.
    void settle() {
        frames_until([&] { return bl->get_queue_size() == 0; });
        for (int i = 0; i < 3; ++i) {
            frame();
            if (manual())
                bl->run_worker_step();
        }
        frame();
    }
    double panel_alpha() const { return bl->get_indicator()->get_panel()->get_modulate_a(); }
};

INSTANTIATE_TEST_SUITE_P(Modes, BackgroundLoaderTest, ::testing::Values(Mode::THREAD, Mode::MANUAL),
                         [](const auto& info) { return info.param == Mode::THREAD ? "Thread" : "Manual"; });

} // namespace

TEST_P(BackgroundLoaderTest, AnnouncesASceneOnTheMainThreadDuringAFrameAfterStoringIt) {
    bl->queue_resource("res://scenes/vn.scene");
    EXPECT_TRUE(bl->is_queued("res://scenes/vn.scene"));
    EXPECT_EQ(bl->has_thread(), !manual());
    ASSERT_TRUE(frames_until([&] { return !emitted.empty(); }));
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].path, "res://scenes/vn.scene");
    EXPECT_TRUE(emitted[0].stored);
    EXPECT_TRUE(emitted[0].during_step);
    EXPECT_EQ(emitted[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(bl->is_queued("res://scenes/vn.scene"));

    auto scene = bl->get_resource_as<PackedScene>("res://scenes/vn.scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->instantiate()->get_name(), "VN");
    EXPECT_TRUE(scene->get_file_as<TextResource>("images/bg.txt"));
}

TEST_P(BackgroundLoaderTest, SamePathTwiceLoadsOnceAndAnnouncesOnce) {
    bl->queue_resource("x.gate");
    bl->queue_resource("x.gate");
    EXPECT_EQ(bl->get_queue_size(), 1u);
    ASSERT_TRUE(frames_until([&] { return announced("x.gate"); }));
    bl->queue_resource("x.gate"); // loaded but not yet taken
    settle();
    EXPECT_EQ(stats.opens, 1);
    EXPECT_EQ(announcements("x.gate"), 1);
    auto text = bl->get_resource_as<TextResource>("x.gate");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->get_text(), "gate");
}

TEST_P(BackgroundLoaderTest, CachedPathIsAnnouncedBeforeQueueingReturns) {
    std::shared_ptr<Resource> held = loader.load("stories/a.txt");
    ASSERT_TRUE(held);
    // Another spelling of the same resource is served by the cache too.
    bl->queue_resource("res://stories/a.txt");
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_TRUE(emitted[0].stored);
    EXPECT_FALSE(emitted[0].during_step);
    EXPECT_EQ(bl->get_queue_size(), 0u);
    EXPECT_FALSE(bl->get_indicator()->is_shown());
    EXPECT_EQ(bl->get_resource("res://stories/a.txt"), held);
    settle();
    EXPECT_EQ(emitted.size(), 1u);
}

TEST_P(BackgroundLoaderTest, SecondGetResourceLoadsSynchronously) {
    bl->queue_resource("x.gate");
    ASSERT_TRUE(frames_until([&] { return announced("x.gate"); }));
    std::shared_ptr<Resource> first = bl->get_resource("x.gate");
    ASSERT_TRUE(first);
    EXPECT_FALSE(bl->is_loaded("x.gate"));
    // While the first is held the cache serves it; once let go, the file is loaded again.
    EXPECT_EQ(bl->get_resource("x.gate"), first);
    EXPECT_EQ(stats.opens, 1);
    first.reset();
    EXPECT_TRUE(bl->get_resource("x.gate"));
    EXPECT_EQ(stats.opens, 2);
}

TEST_P(BackgroundLoaderTest, FailedLoadsAreAnnouncedWithNothingStoredAndDoNotBlockTheQueue) {
    ConsoleCapture capture;
    bl->queue_resource("stories/none.txt");
    bl->queue_resource("scenes/hole.scene");
    bl->queue_resource("stories/b.txt");
    ASSERT_TRUE(frames_until([&] { return announced("stories/b.txt"); }));
    ASSERT_EQ(emitted.size(), 3u);
    EXPECT_EQ(emitted[0].path, "stories/none.txt");
    EXPECT_EQ(emitted[1].path, "scenes/hole.scene");
    EXPECT_FALSE(emitted[0].stored);
    EXPECT_FALSE(emitted[1].stored);
    EXPECT_TRUE(emitted[2].stored);
    EXPECT_TRUE(capture.contains("[BackgroundLoader] Error #7 loading stories/none.txt"));
    EXPECT_TRUE(capture.contains("[BackgroundLoader] Error #7 loading scenes/hole.scene"));
    EXPECT_TRUE(capture.contains("needed file stories/gone.txt"));
    EXPECT_EQ(bl->get_resource("stories/none.txt"), nullptr);
}

TEST_P(BackgroundLoaderTest, CancelledRequestIsNeverLoadedAndTheIndicatorHides) {
    bl->queue_resource("stories/a.txt");
    bl->queue_resource("x.gate");
    bl->cancel_resource("x.gate");
    bl->cancel_resource("never-queued.txt");
    ASSERT_TRUE(frames_until([&] { return announced("stories/a.txt"); }));
    settle();
    EXPECT_EQ(stats.opens, 1); // opened when queued, never polled
    EXPECT_TRUE(stats.poll_threads.empty());
    EXPECT_FALSE(announced("x.gate"));

    // A worker thread woken by posts of earlier frames may start the load before the cancel, and a
    // started load runs to its end with the indicator shown; only the stepped worker cannot.
    if (manual()) {
        bl->queue_resource("y.gate");
        bl->cancel_resource("y.gate");
        EXPECT_FALSE(bl->get_indicator()->is_shown());
    }
}

TEST_P(BackgroundLoaderTest, IndicatorFadesInTurnsAndFadesOutOnTheTreeClock) {
    IndicatorItem* spinner = bl->get_indicator()->get_spinner();
    EXPECT_EQ(panel_alpha(), 0.0);
    gate.enabled = !manual(); // a thread stays inside the load until the gate opens
    bl->queue_resource("x.gate");
    frame(0.15);
    EXPECT_NEAR(panel_alpha(), 0.5, 1e-9);
    EXPECT_NEAR(spinner->get_rotation_degrees(), 90.0, 1e-9);
    frame(0.15);
    EXPECT_NEAR(panel_alpha(), 1.0, 1e-9);
    frame(0.45);
    // The spinner goes on turning while the load lasts: 0.75 s is a quarter into its second turn.
    EXPECT_NEAR(spinner->get_rotation_degrees(), 90.0, 1e-9);
    gate.release();
    ASSERT_TRUE(frames_until([&] { return announced("x.gate"); }));
    EXPECT_NEAR(panel_alpha(), 1.0, 1e-9);
    frame(0.3);
    EXPECT_NEAR(panel_alpha(), 0.5, 1e-9);
    frame(0.3);
    EXPECT_NEAR(panel_alpha(), 0.0, 1e-9);
    frame(0.1);
    double stopped = spinner->get_rotation_degrees();
    frame(0.1);
    EXPECT_EQ(spinner->get_rotation_degrees(), stopped);
}

TEST_P(BackgroundLoaderTest, IndicatorStaysWhileMoreLoadsWait) {
    bl->queue_resource("stories/a.txt");
    bl->queue_resource("x.gate");
    gate.enabled = !manual();
    ASSERT_TRUE(frames_until([&] { return announced("stories/a.txt"); }));
    frame(1.0);
    EXPECT_NEAR(panel_alpha(), 1.0, 1e-9);
    EXPECT_TRUE(bl->get_indicator()->is_shown());
    gate.release();
    ASSERT_TRUE(frames_until([&] { return announced("x.gate"); }));
    frame(1.0);
    EXPECT_NEAR(panel_alpha(), 0.0, 1e-9);
}

// --- Without a thread: the worker's turns are taken by hand, so the pacing is exact ---

using ManualLoaderTest = BackgroundLoaderTest;
INSTANTIATE_TEST_SUITE_P(Manual, ManualLoaderTest, ::testing::Values(Mode::MANUAL));

TEST_P(ManualLoaderTest, OnePostPerFrameAndOneResourcePerTurn) {
    bl->queue_resource("stories/a.txt");
    bl->queue_resource("stories/b.txt");
    EXPECT_FALSE(bl->run_worker_step());
    frame();
    EXPECT_TRUE(bl->run_worker_step());
    EXPECT_FALSE(bl->run_worker_step());
    EXPECT_TRUE(bl->is_loaded("stories/a.txt"));
    EXPECT_TRUE(bl->is_queued("stories/b.txt"));
    // Handed over, not announced, until the end of the next frame.
    EXPECT_TRUE(emitted.empty());
    frame();
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_TRUE(emitted[0].during_step);

    // Posts made while the worker is busy wait for it: three frames so far since its last turn.
    frame();
    frame();
    EXPECT_TRUE(bl->run_worker_step());
    EXPECT_TRUE(bl->run_worker_step());
    EXPECT_TRUE(bl->run_worker_step());
    EXPECT_FALSE(bl->run_worker_step());
    frame();
    EXPECT_EQ(emitted.size(), 2u);
}

TEST_P(ManualLoaderTest, ProgressCountsTheStagesOfEveryQueuedLoad) {
    bl->queue_resource("scenes/vn.scene");
    bl->queue_resource("scenes/menu.scene");
    frame();
    bl->run_worker_step();
    frame();
    // The last text before vn's last stage: 2 of its 3 stages, none of menu's 3.
    EXPECT_EQ(bl->get_indicator()->get_progress()->get_text(), "2/6");
    bl->run_worker_step();
    frame();
    EXPECT_EQ(bl->get_indicator()->get_progress()->get_text(), "2/3");
}

TEST_P(ManualLoaderTest, PausedTreeStillLoads) {
    tree.set_pause(true);
    bl->queue_resource("stories/a.txt");
    ASSERT_TRUE(frames_until([&] { return announced("stories/a.txt"); }));
    frame(0.3);
    EXPECT_GT(panel_alpha(), 0.0);
}

// --- With the thread ---

using ThreadLoaderTest = BackgroundLoaderTest;
INSTANTIATE_TEST_SUITE_P(Thread, ThreadLoaderTest, ::testing::Values(Mode::THREAD));

TEST_P(ThreadLoaderTest, WorkerPollsStageByStageWithoutHoldingTheLock) {
    gate.enabled = true;
    bl->queue_resource("x.gate");
    bl->queue_resource("scenes/menu.scene");
    frame();
    ASSERT_TRUE(gate.wait_entered());
    // The worker is inside a stage: nothing the main thread does waits for it.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(bl->get_indicator()->get_progress()->get_text(), "1/6");
    bl->queue_resource("stories/c.txt");
    EXPECT_TRUE(bl->is_queued("stories/c.txt"));
    bl->cancel_resource("stories/c.txt");
    EXPECT_TRUE(bl->get_resource("stories/a.txt"));
    // A load already started runs to its end although it is withdrawn.
    bl->cancel_resource("x.gate");
    EXPECT_TRUE(emitted.empty());
    gate.release();
    ASSERT_TRUE(frames_until([&] { return announced("scenes/menu.scene"); }));
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[0].path, "x.gate");
    EXPECT_TRUE(emitted[0].stored);
    std::lock_guard lock(stats.m);
    ASSERT_EQ(stats.poll_threads.size(), 3u);
    for (std::thread::id id : stats.poll_threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

// A driver that lets the worker thread catch up after each frame sees each load announced in the frame
// the manual mode announces it or, when the worker hands it over while that frame still runs, one frame
// sooner: never later, however slow the machine. It is told when the worker is stuck in a stage.
TEST_P(BackgroundLoaderTest, CaughtUpFramesAnnounceNoLaterThanTheManualMode) {
    bl->queue_resource("scenes/menu.scene");
    bl->queue_resource("stories/a.txt");
    const std::vector<size_t> manual_counts{0, 1, 2, 2, 2, 2, 2};
    for (size_t i = 0; i + 1 < manual_counts.size(); ++i) {
        frame();
        if (manual())
            while (bl->run_worker_step()) {
            }
        else
            ASSERT_TRUE(bl->wait_until_caught_up(TIMEOUT));
        EXPECT_GE(emitted.size(), manual_counts[i]) << "frame " << i;
        EXPECT_LE(emitted.size(), manual() ? manual_counts[i] : manual_counts[i + 1]) << "frame " << i;
    }
    if (manual())
        return;
    gate.enabled = true;
    bl->queue_resource("x.gate");
    frame();
    ASSERT_TRUE(gate.wait_entered());
    EXPECT_FALSE(bl->wait_until_caught_up(std::chrono::milliseconds(20)));
    gate.release();
    EXPECT_TRUE(bl->wait_until_caught_up(TIMEOUT));
}

TEST_P(ThreadLoaderTest, StopThreadEndsTheWorkerAndTheNextRequestStartsAnother) {
    bl->stop_thread(); // none yet: nothing to do
    bl->queue_resource("stories/a.txt");
    ASSERT_TRUE(frames_until([&] { return announced("stories/a.txt"); }));
    bl->stop_thread();
    EXPECT_FALSE(bl->has_thread());

    // Stopped in the middle of a load, which the next worker finishes.
    gate.enabled = true;
    bl->queue_resource("x.gate");
    EXPECT_TRUE(bl->has_thread());
    frame();
    ASSERT_TRUE(gate.wait_entered());
    std::thread stopper([&] { bl->stop_thread(); });
    gate.release();
    stopper.join();
    EXPECT_FALSE(bl->has_thread());
    bl->queue_resource("stories/b.txt");
    ASSERT_TRUE(frames_until([&] { return announced("x.gate") && announced("stories/b.txt"); }));
    settle();
    EXPECT_EQ(announcements("x.gate"), 1);
    EXPECT_EQ(stats.opens, 1);
}
