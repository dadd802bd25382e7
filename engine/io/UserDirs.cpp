/*
 * Finds the user's folders from environment variables, with fixed places under the home folder as
 * the last resort. Each public method tries its sources in order and takes the first that is not
 * empty, so the helpers report every failure as an empty string. Nothing is cached and no folder
 * is created here.
 */
#include "engine/io/UserDirs.h"

#include "engine/io/Files.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace eng {

namespace {

// An unset variable and an empty one look the same to callers, which is how the XDG rules treat
// them too.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Absolute paths only: relative values of XDG variables are to be ignored.
std::string env_dir(const char* name) {
    std::string v = env(name);
    return !v.empty() && v.front() == '/' ? v : std::string();
}

// The XDG_DOCUMENTS_DIR line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string xdg_documents_from_config(const std::string& home) {
    std::string config = env_dir("XDG_CONFIG_HOME");
    if (config.empty())
        config = Files::join(home, ".config");
    std::string text;
    // An unreadable file counts as having no entry, and documents_dir falls back to ~/Documents.
    if (Files::read_all(Files::join(config, "user-dirs.dirs"), text, 1 << 20) != OK)
        return {};
    // Overwritten by each usable line, so the last one wins.
    std::string found;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        constexpr std::string_view KEY = "XDG_DOCUMENTS_DIR=";
        if (line.substr(0, KEY.size()) != KEY)
            continue;
        std::string_view value = line.substr(KEY.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.remove_suffix(1);
        // The size test rejects a lone quote, which would pass as both first and last character
        // and make size() - 2 wrap around.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            continue;
        value = value.substr(1, value.size() - 2);
        // With home "/home/me", "$HOME/Documents" becomes "/home/me/Documents". A value that is
        // neither of this form nor absolute leaves found as it was.
        if (value.substr(0, 5) == "$HOME")
            found = home + std::string(value.substr(5));
        else if (!value.empty() && value.front() == '/')
            found = std::string(value);
    }
    return found;
}

} // namespace

std::string UserDirs::home_dir() {
    std::string home = env("HOME");
    if (!home.empty())
        return home;
    // Without HOME the password database is asked for the home folder of the real user id.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

std::string UserDirs::documents_dir() {
    // Read with env, not env_dir, so a relative path is accepted here, unlike in the XDG
    // variables.
    if (std::string dir = env("LANTRENS_DOCUMENTS_DIR"); !dir.empty())
        return dir;
    if (std::string dir = env_dir("XDG_DOCUMENTS_DIR"); !dir.empty())
        return dir;
    const std::string home = home_dir();
    std::string dir = xdg_documents_from_config(home);
    // An entry equal to the home folder means the folder is switched off.
    if (!dir.empty() && dir != home && dir != home + "/")
        return dir;
    return Files::join(home, "Documents");
}

std::string UserDirs::user_data_dir() {
    std::string data = env_dir("XDG_DATA_HOME");
    if (data.empty())
        data = Files::join(home_dir(), ".local/share");
    return Files::join(data, "lantrens");
}

std::string UserDirs::cache_dir() {
    std::string cache = env_dir("XDG_CACHE_HOME");
    if (cache.empty())
        cache = Files::join(home_dir(), ".cache");
    return Files::join(cache, "lantrens");
}

std::string UserDirs::executable_dir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink returns -1 on failure and writes no terminating zero, so the path is taken by its
    // length n.
    if (n <= 0)
        return {};
    return Files::parent_dir(std::string_view(buf, static_cast<size_t>(n)));
}

std::string UserDirs::game_dir() {
    return Files::join(documents_dir(), "Lantrens");
}

} // namespace eng
