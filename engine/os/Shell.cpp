/*
 * Starts other programs through posix_spawn and accounts for their ends. launch() puts each child
 * it started on a list of process ids guarded by one mutex, and reap() later polls that list
 * without blocking. run() waits for its own child on the spot, so that child never enters the
 * list. open_link() checks the address first and then goes through launch().
 */
#include "engine/os/Shell.h"

#include "engine/core/Console.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // Collecting here as well keeps ended children from piling up between calls of reap(). It must
    // come before the lock below, as reap() takes the same mutex.
    reap();
    if (argv.empty() || argv[0].empty()) {
        Console::print_error("[Shell] no program to start");
        return ERR_INVALID_PARAMETER;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer. The other entries point
    // into `argv`, which outlives the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = argv[0].find('/') == std::string::npos
                       ? posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                       : posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawn returns the error number itself, so strerror gets `rc` and not errno.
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

int Shell::run(const std::vector<std::string>& argv, std::string* output) {
    if (argv.empty() || argv[0].empty())
        return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipe_fds[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of started programs. The copies that dup2
    // makes on 1 and 2 lack the flag, so the child keeps just those.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    pid_t pid = 0;
    const int rc = argv[0].find('/') == std::string::npos
                       ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
                       : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's write end is closed before reading: while it stays open, read() would never
    // report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        // Reads until the end before waiting: a child that fills the pipe would block, and waitpid
        // would then never return. An interrupted read (EINTR) is tried again.
        while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                out.append(buf, static_cast<size_t>(n));
    }
    ::close(pipe_fds[0]);
    if (output)
        *output = std::move(out);
    if (rc != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Shell::find_program(const std::string& name) {
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // An empty entry means the current directory: "/a::/b" tries "/a", "." and "/b" in that
        // order.
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

int Shell::reap() {
    std::lock_guard guard(children_mutex());
    std::vector<pid_t>& c = children();
    c.erase(std::remove_if(c.begin(), c.end(),
                           [](pid_t pid) {
                               int status = 0;
                               const pid_t r = waitpid(pid, &status, WNOHANG);
                               // waitpid gives 0 for a child still running, which stays listed.
                               // ECHILD means there is no such child to wait for, so its id is
                               // dropped too.
                               return r == pid || (r < 0 && errno == ECHILD);
                           }),
            c.end());
    return static_cast<int>(c.size());
}

} // namespace eng
