#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Tells which files under a folder were written, created, moved in or removed. With inotify (one watch
// per folder, folders made later included) a poll is a single read that does not wait; where inotify
// cannot be had (no more watches, another system) a thread of its own compares the files' times and
// sizes every POLL_INTERVAL_MS, so watching costs the frame loop nothing either way.
class FileWatcher {
public:
    enum class Mode { AUTO, POLLING };
    static constexpr int POLL_INTERVAL_MS = 250;

    FileWatcher() = default;
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Watches root and everything under it; false when root is not a folder.
    bool start(const std::string& root, Mode mode = Mode::AUTO);
    void stop();
    bool is_watching() const { return watching_; }
    bool uses_inotify() const { return inotify_fd_ >= 0; }
    const std::string& get_root() const { return root_; }

    // The files changed since the last call, as paths under the root ("stories/en_US/Episode/a.flfl"),
    // each once, in the order first seen. Never waits.
    std::vector<std::string> poll();

private:
    struct Stamp {
        int64_t mtime_ns = 0;
        int64_t size = 0;
    };

    void watch_tree(const std::string& relative);
    void read_inotify(std::vector<std::string>& out);
    void poll_loop(std::map<std::string, Stamp> known);
    void scan(std::map<std::string, Stamp>& into) const;
    static void add_once(std::vector<std::string>& out, std::string path);

    std::string root_;
    bool watching_ = false;
    int inotify_fd_ = -1;
    // Watch descriptor -> folder under the root ("" for the root).
    std::map<int, std::string> folders_;

    std::thread poller_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::string> polled_;
};

} // namespace eng
