/*
 * Collects changed paths under a root in one of two ways, both drained by poll(). With inotify
 * there is no thread: start(), poll() and stop() work on the descriptor and folders_ without a
 * lock, so they belong to one thread. Otherwise a poller thread compares snapshots and shares
 * polled_ and stopping_ under mutex_. The thread also reads root_, which is why start() stops a
 * running watch before it sets a new root.
 */
#include "engine/io/FileWatcher.h"

#include "engine/core/Console.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace eng {

namespace {

constexpr uint32_t WATCH_MASK =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_ONLYDIR;

std::string join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

} // namespace

FileWatcher::~FileWatcher() {
    stop();
}

bool FileWatcher::start(const std::string& root, Mode mode) {
    stop();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return false;
    root_ = root;
    watching_ = true;
    if (mode == Mode::AUTO) {
        // IN_NONBLOCK is what lets read_inotify() stop at an empty queue instead of waiting.
        inotify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_fd_ >= 0) {
            watch_tree("");
            // Empty only when the root itself could not be watched. If just some subfolders
            // failed, inotify is kept.
            if (!folders_.empty())
                return true;
            ::close(inotify_fd_);
            inotify_fd_ = -1;
        }
        Console::printf("[Watch] inotify is not available ({}); {} is polled", std::strerror(errno), root);
    }
    stopping_ = false;
    // The first picture is taken here, so that a change right after start counts.
    std::map<std::string, Stamp> known;
    scan(known);
    // The lambda is mutable so that the snapshot can be moved on into the loop rather than copied.
    poller_ = std::thread([this, known = std::move(known)]() mutable { poll_loop(std::move(known)); });
    return true;
}

void FileWatcher::stop() {
    if (poller_.joinable()) {
        {
            // Set under the mutex so that the change cannot fall between the poller's test of
            // stopping_ and its going to sleep, which would lose the wake-up.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The thread must be gone before polled_ is cleared below. A scan under way is finished
        // first, so stopping can take that long.
        poller_.join();
    }
    if (inotify_fd_ >= 0)
        ::close(inotify_fd_);
    inotify_fd_ = -1;
    folders_.clear();
    polled_.clear();
    watching_ = false;
}

// Walks the tree with a stack of paths relative to the root; a folder that cannot be watched is
// skipped with all beneath it.
void FileWatcher::watch_tree(const std::string& relative) {
    namespace fs = std::filesystem;
    std::vector<std::string> todo{relative};
    while (!todo.empty()) {
        const std::string folder = std::move(todo.back());
        todo.pop_back();
        const std::string full = join(root_, folder);
        // The watch comes before the listing, so a subfolder made in between is seen by one or the
        // other.
        const int wd = inotify_add_watch(inotify_fd_, full.c_str(), WATCH_MASK);
        if (wd < 0) {
            Console::printf_error("[Watch] {} cannot be watched: {}", full, std::strerror(errno));
            continue;
        }
        // inotify gives the same descriptor for a folder already watched, so one renamed within
        // the tree gets its new path here instead of a second entry.
        folders_[wd] = folder;
        std::error_code ec;
        // is_directory() follows links, so links are excluded separately; one pointing at a parent
        // would make the walk endless.
        for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                todo.push_back(join(folder, it->path().filename().string()));
    }
}

void FileWatcher::add_once(std::vector<std::string>& out, std::string path) {
    for (const std::string& seen : out)
        if (seen == path)
            return;
    out.push_back(std::move(path));
}

std::vector<std::string> FileWatcher::poll() {
    std::vector<std::string> out;
    if (inotify_fd_ >= 0) {
        read_inotify(out);
        return out;
    }
    // The swap hands over the whole list and leaves an empty one, so the lock is held only for a
    // moment.
    std::lock_guard lock(mutex_);
    out.swap(polled_);
    return out;
}

void FileWatcher::read_inotify(std::vector<std::string>& out) {
    // Aligned because the bytes are read in place as inotify_event records.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(inotify_fd_, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Moves on before any continue can skip it. Records vary in length: a 16-byte head
            // with a name field of 16 advances by 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            auto folder = folders_.find(event->wd);
            if (folder == folders_.end())
                continue;
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF)) {
                // IN_IGNORED is the last event of a watch, so the entry is kept until then and not
                // dropped at IN_DELETE_SELF.
                if (event->mask & IN_IGNORED)
                    folders_.erase(folder);
                continue;
            }
            // Without a name the event concerns the watched folder itself.
            if (event->len == 0)
                continue;
            const std::string path = join(folder->second, event->name);
            if (event->mask & IN_ISDIR) {
                // A folder made or moved in: its files count as changed, and it is watched from now on.
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                    // Watching before listing means a file written meanwhile shows up in the
                    // listing, in a later event or in both; add_once() removes the repeat within
                    // one poll.
                    watch_tree(path);
                    std::error_code ec;
                    for (auto it = std::filesystem::recursive_directory_iterator(join(root_, path), ec);
                         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                        if (it->is_regular_file(ec))
                            add_once(out, std::filesystem::relative(it->path(), root_, ec).string());
                }
                continue;
            }
            // A file made is reported once it is written and closed (IN_CLOSE_WRITE), not while empty.
            if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE))
                add_once(out, path);
        }
    }
}

void FileWatcher::scan(std::map<std::string, Stamp>& into) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Separate from ec, so that a file vanishing during the scan is skipped without ending the
        // walk.
        std::error_code file_ec;
        if (!it->is_regular_file(file_ec))
            continue;
        const auto time = it->last_write_time(file_ec);
        const auto size = it->file_size(file_ec);
        if (file_ec)
            continue;
        into[fs::relative(it->path(), root_, file_ec).string()] = {
            static_cast<int64_t>(time.time_since_epoch().count()), static_cast<int64_t>(size)};
    }
}

void FileWatcher::poll_loop(std::map<std::string, Stamp> known) {
    std::unique_lock lock(mutex_);
    // Gives false when the interval runs out and true once stopping_ is set, so a stop ends the
    // wait early.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(POLL_INTERVAL_MS), [this] { return stopping_; })) {
        // The scan runs unlocked, so poll() does not wait for the disk.
        lock.unlock();
        std::map<std::string, Stamp> now;
        scan(now);
        std::vector<std::string> changed;
        for (const auto& [path, stamp] : now) {
            auto old = known.find(path);
            // The size also catches a rewrite that leaves the time equal, for example 10 bytes
            // becoming 12.
            if (old == known.end() || old->second.mtime_ns != stamp.mtime_ns ||
                old->second.size != stamp.size)
                changed.push_back(path);
        }
        for (const auto& [path, stamp] : known)
            if (!now.count(path))
                changed.push_back(path);
        // The new snapshot becomes the base of the next round, so a change is found once.
        known.swap(now);
        lock.lock();
        // Earlier rounds may still be waiting in polled_, so paths already there are not added
        // again.
        for (std::string& path : changed)
            add_once(polled_, std::move(path));
    }
}

} // namespace eng
