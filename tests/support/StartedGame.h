#pragma once

#include "Main/Game.h"

#include <memory>
#include <string>
#include <vector>

// The whole game on the built resources, started, its loader's worker stepped with the frames; none,
// with the faults in errors, when it does not build.
inline std::unique_ptr<Game> started_game(std::vector<std::string>& errors) {
    Game::Options options;
    options.resource_root = LANTRENS_RESOURCE_ROOT;
    options.loader_thread = false;
    auto game = std::make_unique<Game>(options);
    if (!game->build(errors))
        return nullptr;
    game->start();
    return game;
}
