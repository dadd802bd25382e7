/*
 * Opens real SDL windows and checks what they draw, how their states follow the setters and how
 * SDL events reach the scene tree. The fixture gives each of its tests a new window of 1600x900,
 * and drawing is checked by reading single pixels of a captured frame. Input is checked by pushing
 * made-up SDL events into the queue and letting a MainLoop hand them on to a Recorder node. The
 * failure without a display runs in a child process, where the exit status and the message can be
 * seen from outside.
 */
#include "engine/os/SdlWindow.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMap.h"
#include "engine/io/Files.h"
#include "engine/os/MainLoop.h"

#include <SDL.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of environ to the program; the last test copies it for its child
// process.
extern char** environ;

using namespace eng;

namespace {

using Pixel = Image::Pixel;

void keep(const Image& image, const std::string& name) {
    std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
    image.save_png(std::string(LANTRENS_PICTURES_DIR) + "/" + name + ".png");
}

// Compares red, green and blue but not alpha. The tolerance takes up rounding: a clear colour of
// 0.1 is 25.5 of 255 and may be stored as 25 or 26.
bool near(Pixel a, Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Remembers the device presses the tree got (the X server adds motion and focus changes of its own).
struct Recorder : Node {
    Recorder() : Node("Recorder") { set_process_unhandled_input(true); }
    void on_unhandled_input(InputEvent& e) override {
        const InputEvent::Kind k = e.get_kind();
        if (k == InputEvent::Kind::KEY || k == InputEvent::Kind::MOUSE_BUTTON ||
            k == InputEvent::Kind::GAMEPAD_BUTTON)
            events.push_back(e);
    }
    // Copies, so a test can still read the events after the frame that delivered them.
    std::vector<InputEvent> events;
};

// The X server applies a new size when it gets to it: wait for its answer (at most 5 s), not for a time.
bool settle(SdlWindow& window, Vector2 size) {
    // 500 waits of at most 10 ms make the 5 s; an event ends its wait early and is passed to the
    // window, so that it can take up the new size.
    for (int i = 0; i < 500 && !(window.get_renderer().get_output_size() == size); ++i) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 10))
            window.handle_event(e);
    }
    return window.get_renderer().get_output_size() == size;
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlWindow::Options options;
        options.size = {1600, 900};
        // Frames need not wait for the display's refresh.
        options.vsync = false;
        window = SdlWindow::create(options);
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests use window
        // without checking it again.
        ASSERT_TRUE(window) << "no window under this display";
    }
    // Lives until the fixture is destroyed, after the locals of the test's body, so textures and
    // loops made there go before their window.
    std::unique_ptr<SdlWindow> window;
};

} // namespace

TEST_F(SdlWindowTest, OpensDrawsAndCapturesAt1600x900) {
    EXPECT_EQ(window->get_size(), (Vector2{1600, 900}));
    Renderer& renderer = window->get_renderer();
    EXPECT_EQ(renderer.get_name(), "opengl");
    EXPECT_EQ(renderer.get_output_size(), (Vector2{1600, 900}));
    EXPECT_EQ(window->get_virtual_keyboard_height(), 0);
    window->set_title("Lantrens test");
    EXPECT_EQ(window->get_title(), "Lantrens test");
    EXPECT_GE(window->get_screen_count(), 1);

    // One single colour, so scaling 2x2 pixels up to 250x250 cannot change what is read back.
    Image picture(2, 2, {255, 0, 0, 255});
    TextureRef texture = renderer.create_texture(picture);
    ASSERT_TRUE(texture);
    // Only records the drawing; the renderer gets it at play(), which has to stand between
    // begin_frame and end_frame.
    DrawList list;
    list.fill_rect({{0, 0}, {1280, 720}}, {1, 1, 1, 1});
    list.style_box({{1400, 200}, {800, 400}}, {0, 1, 0, 1}, 24, 16, {0, 0, 1, 1});
    list.texture(texture, {{200, 900}, {400, 400}});
    renderer.begin_frame({0.1, 0.2, 0.3, 1});
    list.play(renderer);
    renderer.end_frame();
    const std::shared_ptr<Image> shot = renderer.capture();
    ASSERT_TRUE(shot);
    keep(*shot, "window_1600x900");
    ASSERT_EQ(shot->get_width(), 1600);
    ASSERT_EQ(shot->get_height(), 900);
    // 1600 / 2560 = 0.625 of the design size.
    EXPECT_TRUE(near(shot->get_pixel(400, 200), {255, 255, 255, 255}));
    // Design point (1600, 960), outside all three shapes, so the clear colour shows: 0.1, 0.2 and
    // 0.3 times 255.
    EXPECT_TRUE(near(shot->get_pixel(1000, 600), {26, 51, 77, 255}));
    // Design point (1800, 400), the middle of the style box.
    EXPECT_TRUE(near(shot->get_pixel(1125, 250), {0, 255, 0, 255}));
    // 128 / 0.625 = 204.8, which is 4.8 below the box's top edge at 200 and so within its border.
    EXPECT_TRUE(near(shot->get_pixel(1125, 128), {0, 0, 255, 255})) << "the style box's border";
    // Design point (400, 1099), close to the middle of the texture's rectangle.
    EXPECT_TRUE(near(shot->get_pixel(250, 687), {255, 0, 0, 255})) << "the texture";
}

TEST_F(SdlWindowTest, ResizingLetterboxesTheDesignArea) {
    window->set_size({1600, 1100});
    Renderer& renderer = window->get_renderer();
    // The frame must not be drawn before the new size has arrived, or the capture would still have
    // the old one.
    ASSERT_TRUE(settle(*window, {1600, 1100}));
    renderer.begin_frame({0, 0, 0, 1});
    // Fills the whole design area with white, so whatever stays black in the capture lies outside
    // it.
    renderer.fill_rect({{0, 0}, Renderer::DESIGN_SIZE}, {1, 1, 1, 1});
    renderer.end_frame();
    const std::shared_ptr<Image> shot = renderer.capture();
    ASSERT_TRUE(shot);
    keep(*shot, "window_letterbox");
    // 900 rows of design area, 100 rows of bar above and below.
    EXPECT_TRUE(near(shot->get_pixel(800, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(near(shot->get_pixel(800, 550), {255, 255, 255, 255}));
    EXPECT_TRUE(near(shot->get_pixel(800, 1050), {0, 0, 0, 255}));
}

// The window's states follow their setters on a real X server (Xvfb's one screen is 1920x1080).
TEST_F(SdlWindowTest, StatesFollowTheirSetters) {
    EXPECT_EQ(window->get_screen_size(0), (Vector2{1920, 1080}));
    EXPECT_EQ(window->get_screen_position(0), (Vector2{0, 0}));
    EXPECT_EQ(window->get_current_screen(), 0);
    window->set_min_size({1024, 576});
    EXPECT_EQ(window->get_min_size(), (Vector2{1024, 576}));
    window->set_position({10, 20});
    EXPECT_EQ(window->get_position(), (Vector2{10, 20}));
    // Each state is switched on and off again, so the next check starts from a plain window.
    window->set_borderless(true);
    EXPECT_TRUE(window->is_borderless());
    window->set_borderless(false);
    EXPECT_FALSE(window->is_borderless());
    window->set_fullscreen(true);
    EXPECT_TRUE(window->is_fullscreen());
    window->set_fullscreen(false);
    EXPECT_FALSE(window->is_fullscreen());
    window->set_text_input(true, {100, 100});
    EXPECT_TRUE(window->is_text_input_active());
    window->set_text_input(false, {});
    EXPECT_FALSE(window->is_text_input_active());
}

// SDL's events through the loop: keys, clicks and gamepad buttons reach the tree with their actions,
// pointer positions in design coordinates; dropped files and the quit request reach the window's signals.
TEST_F(SdlWindowTest, MainLoopTurnsEventsIntoActions) {
    SceneTree tree;
    auto* recorder = tree.get_root()->create_child<Recorder>();
    Input input(tree);
    const InputMap map = InputMap::with_defaults();
    MainLoop loop(tree, *window, input, &map);
    std::vector<std::string> dropped;
    window->files_dropped.connect([&](const std::vector<std::string>& files) { dropped = files; });
    // Takes the events that opening the window left in the queue; what they recorded is then
    // cleared, so the indexes below count only the pushed events.
    loop.pump_events();
    recorder->events.clear();

    // SDL_PushEvent copies the event, so one variable serves for all of them; it is emptied in
    // between so that no field of the last kind stays behind.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The middle of the window: 800 / 0.625 = 1280 and 450 / 0.625 = 720 in design coordinates, as
    // expected below.
    e.button.x = 800;
    e.button.y = 450;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_DROPFILE;
    // SDL's drop events carry a string that the receiver frees with SDL_free, so it has to come
    // from SDL's allocator and not be a literal.
    e.drop.file = SDL_strdup("/tmp/Save1.lntsav");
    SDL_PushEvent(&e);
    e = {};
    // SDL ends a drop with this event after its last file, so the sequence is that of a real drop.
    e.type = SDL_DROPCOMPLETE;
    SDL_PushEvent(&e);
    loop.run_frame(1.0 / 60);

    // The key, the click and the gamepad button; the drop does not come to the node as a press.
    // Fatal, since the indexes below need all three.
    ASSERT_EQ(recorder->events.size(), 3u);
    EXPECT_TRUE(recorder->events[0].is_action_pressed("forward"));
    EXPECT_TRUE(recorder->events[0].is_action_pressed("ui_accept"));
    EXPECT_TRUE(recorder->events[1].is_action_pressed("left_click"));
    EXPECT_EQ(recorder->events[1].get_position(), (Vector2{1280, 720}));
    EXPECT_TRUE(recorder->events[2].is_action_pressed("ui_cancel"));
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/Save1.lntsav"}));
    // One frame's worth: the pump_events call before it advanced neither the time nor the frame
    // count.
    EXPECT_DOUBLE_EQ(tree.get_time(), 1.0 / 60);
    EXPECT_EQ(loop.get_frame_count(), 1u);

    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // A quit request shows twice, in the false result that tells the caller to stop and in the
    // tree's own flag.
    EXPECT_FALSE(loop.pump_events());
    EXPECT_TRUE(tree.is_quit_requested());
}

// Without a display the window is a clear message and exit status 1, not a crash.
TEST(SdlWindowFailure, NoDisplayIsExitStatusOne) {
    const std::string probe = LANTRENS_WINDOW_PROBE;
    std::vector<std::string> env_strings;
    // The child gets this environment without its two display settings, which are added anew
    // below; a second entry of the same name could leave the old value in force.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            std::string_view(*e).rfind("DISPLAY=", 0) != 0)
            env_strings.emplace_back(*e);
    env_strings.emplace_back("SDL_VIDEODRIVER=x11");
    env_strings.emplace_back("DISPLAY=:59999");
    std::vector<char*> env;
    // Holds pointers into env_strings, so that list must be complete by now: a later addition
    // could move the strings and leave the pointers dangling.
    for (std::string& s : env_strings)
        env.push_back(s.data());
    // The environment array, like argv, is ended by a null pointer.
    env.push_back(nullptr);
    const std::string log = (std::filesystem::temp_directory_path() / "lantrens-window-probe.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard error to the log and empties what an earlier run may have left
    // there.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(probe.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, with 0 for success, and takes the path as it is
    // without searching PATH.
    ASSERT_EQ(posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WEXITSTATUS only has a meaning after a normal exit, so a death by signal has to be ruled out
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "the probe died of a signal";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string text;
    ASSERT_EQ(Files::read_all(log, text), OK);
    EXPECT_NE(text.find("[Window] no display to open the window on"), std::string::npos) << text;
    std::filesystem::remove(log);
}
