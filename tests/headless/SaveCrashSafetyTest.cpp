// A save written while the process is killed at random moments never leaves a slot that fails to load,
// and the slot keeps its previous save whenever the new one was not complete.
#include "Global/SaveManager/SaveManager.h"
#include "Main/Game.h"
#include "engine/gfx/Image.h"
#include "engine/io/IniFile.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int KILLS = 300;
// Large enough that a kill often lands inside a write.
constexpr size_t PADDING = 256 * 1024;

eng::IniFile make_save(Save& save, int64_t counter) {
    eng::IniFile data = save.new_save();
    data.set_value("Crash", "counter", counter);
    data.set_value("Crash", "padding", std::string(PADDING, static_cast<char>('a' + counter % 26)));
    return data;
}

// Saves counter, counter + 1, ... into the slot without end, telling the pipe of each finished one.
[[noreturn]] void save_forever(Save& save, const std::string& path, int64_t counter, int report) {
    const eng::Image picture(Save::PICTURE_WIDTH, Save::PICTURE_HEIGHT);
    for (;; ++counter) {
        eng::IniFile data = make_save(save, counter);
        if (save.save(path, &picture, data) == eng::OK &&
            write(report, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter))
            _exit(3);
    }
}

} // namespace

TEST(SaveCrashSafety, KilledSavesLeaveTheOldOrTheNewSave) {
    TempUserDirs dirs;
    Game::Options options;
    options.resource_root = LANTRENS_RESOURCE_ROOT;
    options.loader_thread = false;
    Game game(options);
    std::vector<std::string> errors;
    ASSERT_TRUE(game.build(errors)) << (errors.empty() ? "" : errors.front());
    game.start();
    Save& save = *game.get_save();
    const std::string path = Save::get_save_dir() + "/" + Save::slot_file_name(1);
    {
        eng::IniFile first = make_save(save, 0);
        ASSERT_EQ(save.save(path, nullptr, first), eng::OK);
    }

    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    int64_t stored = 0;
    int torn_chances = 0;
    for (int kill_no = 0; kill_no < KILLS; ++kill_no) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            save_forever(save, path, stored + 1, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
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
        torn_chances += counter == done ? 1 : 0;
        stored = counter;
    }
    // Most kills landed while a save was unfinished, so the old save had to survive.
    EXPECT_GT(torn_chances, 0);
}
