#include "engine/os/Shell.h"

#include "engine/core/Console.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace eng {

namespace {

std::mutex& children_mutex() {
    static std::mutex m;
    return m;
}

std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}

bool starts_with_lower(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool Shell::is_openable_link(const std::string& url) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }))
        return false;
    for (std::string_view scheme : {"https://", "http://", "mailto:"})
        if (starts_with_lower(url, scheme) && url.size() > scheme.size())
            return true;
    return false;
}

Error Shell::open_link(const std::string& url) {
    if (!is_openable_link(url)) {
        Console::printf_error("[Shell] not a web link, not opened: {}", url);
        return ERR_INVALID_PARAMETER;
    }
    return launch({"xdg-open", url});
}

Error Shell::launch(const std::vector<std::string>& argv, int* pid_out) {
    reap();
    if (argv.empty() || argv[0].empty()) {
        Console::print_error("[Shell] no program to start");
        return ERR_INVALID_PARAMETER;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = argv[0].find('/') == std::string::npos
                       ? posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                       : posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Console::printf_error("[Shell] {} cannot be started: {}", argv[0], std::strerror(rc));
        return FAILED;
    }
    {
        std::lock_guard guard(children_mutex());
        children().push_back(pid);
    }
    if (pid_out)
        *pid_out = static_cast<int>(pid);
    return OK;
}

int Shell::reap() {
    std::lock_guard guard(children_mutex());
    std::vector<pid_t>& c = children();
    c.erase(std::remove_if(c.begin(), c.end(),
                           [](pid_t pid) {
                               int status = 0;
                               const pid_t r = waitpid(pid, &status, WNOHANG);
                               return r == pid || (r < 0 && errno == ECHILD);
                           }),
            c.end());
    return static_cast<int>(c.size());
}

} // namespace eng
