// A save written while the process is killed inside its write never leaves a slot that fails to load,
// and the slot keeps its previous save whenever the new one was not complete; its picture stays a whole
// picture and the store's pointer to the latest save stays readable and right. The kills are aimed at the
// write itself: a file layer in the child tells the parent, through shared memory, when the save's
// temporary file is being written, and the test counts how many kills landed there.
#include "Global/Persistent/Persistent.h"
#include "Global/SaveManager/SaveDigest.h"
#include "Global/SaveManager/SaveManager.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/FileLayer.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Every kill lands inside a write, so a hundred cover it well and keep the suite quick on a small
// machine; scripts/soak asks for a thousand through LANTRENS_SAVE_KILLS.
constexpr int DEFAULT_KILLS = 100;
// Large enough that the write of a save takes a while.
constexpr size_t PADDING = 256 * 1024;

int kill_count() {
    const char* text = std::getenv("LANTRENS_SAVE_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : DEFAULT_KILLS;
}

// Shared between the parent and the child that saves.
struct Window {
    // 1 from the creation of the save's temporary file until it is renamed over the slot.
    std::atomic<int> inside{0};
    std::atomic<int64_t> entered{0};
};

class WindowLayer : public eng::FileLayer {
public:
    WindowLayer(Window& window, std::string temp_prefix)
        : window_(window), temp_prefix_(std::move(temp_prefix)) {}

    int open(const char* path, int flags, int mode) override {
        if (is_save_temp(path)) {
            window_.inside.store(1);
            window_.entered.fetch_add(1);
        }
        return FileLayer::open(path, flags, mode);
    }
    int rename(const char* from, const char* to) override {
        const int r = FileLayer::rename(from, to);
        if (is_save_temp(from))
            window_.inside.store(0);
        return r;
    }

private:
    bool is_save_temp(const char* path) const {
        return eng::Files::file_name(path).starts_with(temp_prefix_);
    }

    Window& window_;
    std::string temp_prefix_;
};

eng::IniFile make_save(Save& save, int64_t counter) {
    eng::IniFile data = save.new_save();
    data.set_value("Crash", "counter", counter);
    data.set_value("Crash", "padding", std::string(PADDING, static_cast<char>('a' + counter % 26)));
    return data;
}

// Saves counter, counter + 1, ... into the slot without end, telling the pipe of each finished one.
[[noreturn]] void save_forever(Save& save, const std::string& path, int64_t counter, int report,
                               Window& window) {
    WindowLayer layer(window, "." + eng::Files::file_name(path) + ".tmp");
    eng::FileLayer::install(&layer);
    const eng::Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT);
    for (;; ++counter) {
        eng::IniFile data = make_save(save, counter);
        if (save.save(path, &picture, data) == eng::OK &&
            write(report, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter))
            _exit(3);
    }
}

} // namespace

TEST(SaveCrashSafety, KillsInsideTheWriteLeaveTheOldOrTheNewSave) {
    TempUserDirs dirs;
    std::vector<std::string> errors;
    const std::unique_ptr<Game> game = started_game(errors);
    ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front());
    Save& save = *game->get_save();
    const std::string path = Save::get_save_dir() + "/" + Save::slot_file_name(1);
    {
        eng::IniFile first = make_save(save, 0);
        const eng::Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT);
        ASSERT_EQ(save.save(path, &picture, first), eng::OK);
    }
    void* shared = mmap(nullptr, sizeof(Window), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    Window* window = new (shared) Window;

    const int kills = kill_count();
    std::mt19937 random(20240501);
    // Which write of the child's run is hit, and how far into it.
    std::uniform_int_distribution<int64_t> nth_write(1, 3);
    std::uniform_int_distribution<int> spins(0, 4000);
    int64_t stored = 0;
    int inside = 0;
    for (int kill_no = 0; kill_no < kills; ++kill_no) {
        window->inside.store(0);
        window->entered.store(0);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            save_forever(save, path, stored + 1, fds[1], *window);
        }
        close(fds[1]);
        const int64_t target = nth_write(random);
        int status = 0;
        while (window->entered.load() < target || window->inside.load() == 0) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "kill " << kill_no << ": the saver ended";
            std::this_thread::yield();
        }
        // A little further into the write, by a spin the optimiser keeps.
        for (std::atomic<int> left{spins(random)}; left.fetch_sub(1) > 0;) {
        }
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        inside += window->inside.load();
        int64_t done = stored;
        for (int64_t value = 0; read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);)
            done = value;
        close(fds[0]);

        const eng::IniFile slot = save.get_save(path);
        ASSERT_TRUE(slot.has_section("meta")) << "kill " << kill_no << ": the slot does not load";
        ASSERT_TRUE(slot.has_section("Main")) << "kill " << kill_no;
        const int64_t counter = slot.get_value("Crash", "counter", int64_t{-1}).as_int();
        // The last save reported finished, or the one after it when it was renamed into place just
        // before the kill; never an older one, never a mix.
        ASSERT_TRUE(counter == done || counter == done + 1)
            << "kill " << kill_no << ": slot holds " << counter << ", last finished " << done;
        ASSERT_EQ(slot.get_value("Crash", "padding").as_string(),
                  std::string(PADDING, static_cast<char>('a' + counter % 26)))
            << "kill " << kill_no;
        std::string text;
        ASSERT_EQ(eng::Files::read_all(path, text), eng::OK);
        ASSERT_EQ(SaveDigest::check(text), SaveDigest::Verdict::GOOD) << "kill " << kill_no;
        // The picture beside it is a whole one (of this save or the one before), and the store, read
        // afresh from its file, still points Continue at the slot.
        eng::Image picture;
        std::string png, message;
        ASSERT_EQ(eng::Files::read_all(path + ".png", png), eng::OK) << "kill " << kill_no;
        ASSERT_EQ(eng::ImageCodec::decode(png, picture, message), eng::OK)
            << "kill " << kill_no << ": " << message;
        ASSERT_EQ(picture.get_width(), Save::PICTURE_WIDTH) << "kill " << kill_no;
        const Persistent store_on_disk(Persistent::default_path());
        ASSERT_EQ(store_on_disk.get_load_error(), eng::OK) << "kill " << kill_no;
        ASSERT_EQ(store_on_disk.get_value("SaveManager", "latest_save_path", "").as_string(), path)
            << "kill " << kill_no;
        stored = counter;
    }
    munmap(shared, sizeof(Window));
    std::cout << "[SaveCrashSafety] " << inside << " of " << kills << " kills landed inside the write\n";
    ::testing::Test::RecordProperty("kills", kills);
    ::testing::Test::RecordProperty("kills_inside_the_write", inside);
    // Most kills hit an unfinished save, so the old one had to survive them.
    EXPECT_GT(inside * 4, kills * 3);
}
