// The main menu's poster at start: the one the player chose, or, while they asked for a random poster,
// one of the shipped posters drawn at each start instead.
#include "Main/Game.h"
#include "Main/Main.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"
#include "engine/res/Resource.h"
#include "support/StartedGame.h"
#include "support/TempUserDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// The path of the poster the game started with, over a plain store of that text.
std::string poster_at_start(const std::string& store) {
    TempUserDirs dirs;
    std::filesystem::create_directories(eng::UserDirs::game_dir());
    EXPECT_EQ(eng::Files::write_atomic(eng::UserDirs::game_dir() + "/Persistent", store), eng::OK);
    std::vector<std::string> errors;
    const std::unique_ptr<Game> game = started_game(errors);
    EXPECT_TRUE(game) << (errors.empty() ? "" : errors.front());
    if (!game)
        return {};
    const auto& poster = game->get_main()->current_poster;
    return poster ? poster->get_path() : std::string();
}

} // namespace

TEST(PosterStart, TheChosenPosterOrARandomOneWhileThePlayerAskedForThat) {
    const std::string chosen = "[Main]\ncurrent_poster=\"assets/main/posters/rain_night.png\"\n";
    EXPECT_EQ(poster_at_start(chosen), "res://assets/main/posters/rain_night.png");
    std::set<std::string> drawn;
    for (int run = 0; run < 12; ++run)
        drawn.insert(poster_at_start(chosen + "[Poster]\nuse_random_poster=true\n"));
    EXPECT_GT(drawn.size(), 1u) << "a new draw at each start";
    for (const std::string& path : drawn)
        EXPECT_TRUE(path.starts_with("res://assets/main/posters/")) << path;
}
