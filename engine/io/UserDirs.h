#pragma once

#include <string>

namespace eng {

// The user's folders. The environment is read at every call, so tests can point them elsewhere.
class UserDirs {
public:
    // $LANTRENS_DOCUMENTS_DIR, else the XDG documents folder ($XDG_DOCUMENTS_DIR, or the entry in
    // $XDG_CONFIG_HOME/user-dirs.dirs), else ~/Documents.
    static std::string documents_dir();
    // $XDG_DATA_HOME/lantrens, else ~/.local/share/lantrens.
    static std::string user_data_dir();
    // $XDG_CACHE_HOME/lantrens, else ~/.cache/lantrens: files the game can make again.
    static std::string cache_dir();
    // The folder of the running program; empty when it cannot be told.
    static std::string executable_dir();
    // documents_dir()/Lantrens: everything the game writes for the player.
    static std::string game_dir();
    static std::string home_dir();
};

} // namespace eng
