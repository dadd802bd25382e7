// The game played as a player plays it, in a real window (the offscreen driver: OpenGL on Mesa
// llvmpipe) with the loader on its own thread, beside the floor measured first in the same run:
// - New Game's stall: the longest frame from the press to two seconds on (budget: no frame over 33 ms);
// - the longest frame while ec_1 plays through, every line forwarded as soon as it may be, its pictures
//   changing by their transitions (the same budget);
// - memory levelling off: ec_1 played five times, the resident memory back at the main menu after each
//   play, the fifth within 10% of the second.
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "Main/VN.h"
#include "MainGame/Tools/ChangeNamePopup.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/BG.h"
#include "VN/ChoiceButton.h"
#include "VN/ChoiceMenu.h"
#include "VN/Textbox.h"
#include "VN/VNScreen.h"
#include "engine/ui/LineEdit.h"
#include "support/WindowGame.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Play {
    double longest_ms = 0;
    double resident_mb = 0;
    bool finished = false;
};

// One frame, timed; the longest so far kept.
void timed_frame(Game& game, double& longest) {
    const Clock::time_point start = Clock::now();
    game.frame(1.0 / 60);
    longest = std::max(longest, ms_since(start));
}

// ec_1 from New Game back to the main menu as a quick reader plays it: every other frame the next line
// (once the textbox has come up), the menu's options one after the other, a name typed where the field is
// empty and confirmed.
Play play_ec_1(Game& game, double& new_game_longest) {
    Play play;
    Main& main = *game.get_main();
    Story& story = *game.get_story();
    const Clock::time_point press = Clock::now();
    main.new_game();
    new_game_longest = std::max(new_game_longest, ms_since(press));
    for (int i = 0; i < 120; ++i)
        timed_frame(game, new_game_longest);
    auto* vn = dynamic_cast<VNScreen*>(main.vn->get_content());
    const bool entered = main.current_screen == "VN";
    size_t picks = 0;
    for (int i = 0; vn && i < 20'000 && main.current_screen == "VN"; ++i) {
        const FFNode* node = story.get_current_node();
        if (ChangeNamePopup* popup = vn->get_name_popup()) {
            // The MC's field starts empty, and an empty name is not taken.
            if (popup->get_field()->get_text().empty())
                popup->get_field()->set_text("Mira");
            popup->confirm();
        } else if (node && node->kind() == FFNode::Kind::CHOICE) {
            if (const std::vector<ChoiceButton*> options = vn->get_choice_menu()->get_buttons();
                !options.empty())
                story.select_choice_item_index(options[picks++ % options.size()]->get_index());
        } else if (i % 2 == 0 && !vn->get_textbox()->is_moving()) {
            vn->forward();
        }
        timed_frame(game, play.longest_ms);
    }
    play.finished = entered && main.current_screen == "MainMenu";
    // Steady at the menu: the screen's fade done, the pictures let go over their frames.
    for (int i = 0; i < 180; ++i)
        game.frame(1.0 / 60);
    play.resident_mb = resident_mb();
    return play;
}

void BM_Ec1FivePlays(benchmark::State& state) {
    setup();
    double floor_resident = 0;
    if (floor_first_frame_ms(floor_resident) < 0) {
        state.SkipWithError("no window under the offscreen driver");
        return;
    }
    std::vector<Play> plays;
    double new_game_longest = 0, menu_resident = 0;
    for (auto _ : state) {
        std::unique_ptr<Game> game = started_window_game(state);
        if (!game)
            return;
        game->get_window().set_vsync(false);
        for (int i = 0; i < 600 && !game->get_entry()->is_done(); ++i)
            game->frame(1.0 / 60);
        for (int i = 0; i < 300; ++i)
            game->frame(1.0 / 60);
        menu_resident = resident_mb();
        for (int p = 0; p < 5; ++p) {
            plays.push_back(play_ec_1(*game, new_game_longest));
            if (!plays.back().finished) {
                state.SkipWithError("ec_1 did not play through to the main menu");
                return;
            }
        }
    }
    double longest = 0;
    for (const Play& p : plays)
        longest = std::max(longest, p.longest_ms);
    state.counters["new_game_longest_ms"] = new_game_longest;
    state.counters["play_longest_ms"] = longest;
    state.counters["floor_MB"] = floor_resident;
    state.counters["menu_above_floor_MB"] = menu_resident - floor_resident;
    for (size_t i = 0; i < plays.size(); ++i)
        state.counters["play" + std::to_string(i + 1) + "_above_floor_MB"] =
            plays[i].resident_mb - floor_resident;
    state.counters["play5_over_play2"] = plays[4].resident_mb / plays[1].resident_mb;
    state.SetLabel("budget: no frame over 33 ms; play 5 within 10% of play 2 (ratio <= 1.10)");
}
BENCHMARK(BM_Ec1FivePlays)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
