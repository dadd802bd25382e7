// The main menu in a real window (SDL_VIDEODRIVER=offscreen: OpenGL on Mesa llvmpipe), each figure
// beside its budget:
// - a frame of the floating 3D menu at 1600x900 while the pointer moves and the quad turns after it, so
//   that every frame draws the navigation into its target and the quad again (budget 8 ms);
// - a key pressed at 0.3 s after the start, in real time: when the menu's navigation is shown and takes
//   the keys (budget 0.5 s after the start).
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "Main/MainMenu.h"
#include "MainMenu/FloatingUIPQuad.h"
#include "MainMenu/MainMenuContent.h"
#include "MainMenu/SlideAnimation.h"
#include "MainMenu/UpdateNotes.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Gui.h"
#include "support/WindowGame.h"

namespace {

MainMenuContent* menu_of(Game& game) {
    return dynamic_cast<MainMenuContent*>(game.get_main()->main_menu->get_content());
}

void send_key(Game& game, const char* key, bool pressed) {
    eng::InputEvent e(eng::InputEvent::Kind::KEY);
    e.set_key(key);
    e.set_pressed(pressed);
    game.get_input().parse_input_event(e);
}

} // namespace

void BM_MainMenu3DFrameInWindow(benchmark::State& state) {
    setup();
    const std::unique_ptr<Game> game = started_window_game(state);
    if (!game)
        return;
    game->get_window().set_vsync(false);
    for (int i = 0; i < 600 && !(menu_of(*game) && menu_of(*game)->is_open()); ++i)
        game->frame(1.0 / 60);
    MainMenuContent* menu = menu_of(*game);
    if (!menu || !menu->is_3d()) {
        state.SkipWithError("the 3D main menu did not open");
        return;
    }
    menu->get_update_notes()->close_notes();
    for (int i = 0; i < 60; ++i)
        game->frame(1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        // The pointer sweeps across the window and back once a second: the quad never rests.
        const double t = (frame++ % 60) / 60.0;
        eng::InputEvent motion(eng::InputEvent::Kind::MOUSE_MOTION);
        motion.set_position({2560 * (t < 0.5 ? 2 * t : 2 - 2 * t), 720});
        game->get_input().parse_input_event(motion);
        game->frame(1.0 / 60);
    }
    benchmark::DoNotOptimize(game->get_renderer().capture());
    state.SetLabel(std::string(game->get_renderer().get_name()) +
                   " 1600x900, the quad turning after the pointer; budget 8 ms");
}
BENCHMARK(BM_MainMenu3DFrameInWindow)->Unit(benchmark::kMillisecond);

void BM_KeyAt300msShowsAUsableMenu(benchmark::State& state) {
    setup();
    std::vector<double> usable_ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto game = std::make_unique<Game>(window_options());
        std::vector<std::string> errors;
        if (!game->build(errors)) {
            state.SkipWithError("the game did not build in a window");
            return;
        }
        game->start();
        game->get_window().set_vsync(false);
        bool pressed = false;
        double usable = -1;
        Clock::time_point last = Clock::now();
        while (usable < 0 && ms_since(start) < 5000) {
            const Clock::time_point now = Clock::now();
            game->frame(std::chrono::duration<double>(now - last).count());
            last = now;
            if (!pressed && ms_since(start) >= 300) {
                send_key(*game, "Space", true);
                send_key(*game, "Space", false);
                pressed = true;
            }
            // Usable: the navigation is shown and its first button has the keys.
            MainMenuContent* menu = menu_of(*game);
            if (pressed && menu && menu->is_open() && menu->get_navigation_ap()->get_progress() > 0 &&
                eng::Gui::of(&game->get_tree())->get_focus_owner())
                usable = ms_since(start);
        }
        if (usable < 0) {
            state.SkipWithError("the menu never became usable");
            return;
        }
        usable_ms.push_back(usable);
    }
    std::sort(usable_ms.begin(), usable_ms.end());
    state.counters["usable_ms"] = usable_ms[usable_ms.size() / 2];
    state.SetLabel("median; a key at 300 ms, budget: usable by 500 ms");
}
BENCHMARK(BM_KeyAt300msShowsAUsableMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
