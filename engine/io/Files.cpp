/*
 * Wraps file system calls so that failures come back as Error values, mostly by way of
 * error_from_errno(). The central path is write_atomic(): it fills a temporary file beside the
 * target, flushes it, renames it over the target and then flushes the folder, with each of these
 * steps going through the current FileLayer. parse_temp_name() recognises the names temp_name()
 * makes, so the two must change together. The path helpers at the end work on the text alone and
 * never touch the disk.
 */
#include "engine/io/Files.h"

#include "engine/io/FileLayer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {

namespace {

// A descriptor closed when it goes out of scope; those of the atomic write go through its file layer.
class Fd {
public:
    // Without a layer the descriptor is closed directly. With one, the same layer that opened it
    // closes it, even if another has been installed since.
    explicit Fd(int fd, FileLayer* layer = nullptr) : fd_(fd), layer_(layer) {}
    // The result is lost here, so a writer that needs it calls close() first.
    ~Fd() {
        if (fd_ >= 0)
            close();
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // close() reports the last write errors of some file systems, so it is checked.
    int close() {
        int r = layer_ ? layer_->close(fd_) : ::close(fd_);
        // Cleared even after a failure: Linux has released the number by then, and a second close
        // could hit a file opened by another thread.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
    FileLayer* layer_;
};

// Stays in the target's folder, because a rename cannot cross file systems. For "saves/a.json",
// process 42, seed 7 and a first call, the name is "saves/.a.json.tmp42_7_0". The counter
// separates calls within a process, and the seed separates runs that get the same process id.
std::string temp_name(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    std::string dir = Files::parent_dir(path);
    // Built piece by piece: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string name(1, '.');
    name += Files::file_name(path);
    name += ".tmp";
    name += std::to_string(::getpid());
    name += '_';
    name += std::to_string(seed);
    name += '_';
    name += std::to_string(counter++);
    return dir.empty() ? name : Files::join(dir, name);
}

// A write may take only part of the data: if 4 of 10 bytes go out, the next round offers the other
// 6. An interrupted call is repeated.
Error write_fully(FileLayer& layer, int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = layer.write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Files::error_from_errno(errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return OK;
}

Error write_error(Error e) {
    // A failure while writing is a write failure whatever errno said (ENOSPC, EFBIG, EIO, ...).
    return e == ERR_FILE_NO_PERMISSION ? e : ERR_FILE_CANT_WRITE;
}

} // namespace

Error Files::error_from_errno(int err) {
    switch (err) {
    case 0:
        return OK;
    case ENOENT:
    case ENOTDIR:
        return ERR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERR_FILE_NO_PERMISSION;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return ERR_FILE_BAD_PATH;
    case EEXIST:
    case ENOTEMPTY:
        return ERR_ALREADY_EXISTS;
    case EISDIR:
    case EMFILE:
    case ENFILE:
        return ERR_FILE_CANT_OPEN;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERR_FILE_CANT_WRITE;
    // Taken as a read failure here; write_atomic() turns it into a write failure through
    // write_error().
    case EIO:
        return ERR_FILE_CANT_READ;
    case EBUSY:
        return ERR_BUSY;
    default:
        return FAILED;
    }
}

Error Files::read_all(const std::string& path, std::string& out, size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; what is not a regular file is refused.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return error_from_errno(errno);
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read.
    if (::fstat(fd.get(), &st) != 0)
        return error_from_errno(errno);
    if (!S_ISREG(st.st_mode))
        return ERR_FILE_CANT_OPEN;
    // Refuses early, before anything is read. A file of exactly max_bytes is accepted.
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > max_bytes)
        return ERR_FILE_TOO_LARGE;
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ERR_FILE_CANT_READ;
        }
        if (n == 0)
            break;
        // Checked again because the file can grow after fstat(), and some special files report a
        // size of 0 yet have content.
        if (data.size() + static_cast<size_t>(n) > max_bytes)
            return ERR_FILE_TOO_LARGE;
        data.append(buf, static_cast<size_t>(n));
    }
    // The caller's string is changed only after a complete read.
    out = std::move(data);
    return OK;
}

bool Files::parse_temp_name(std::string_view name, std::string* target, long* pid) {
    // ".<target>.tmp<pid>_<seed>_<counter>", as temp_name makes it.
    const size_t tmp = name.rfind(".tmp");
    // A position below 2 would leave no target name between the dot and ".tmp".
    if (name.size() < 2 || name[0] != '.' || tmp == std::string_view::npos || tmp < 2)
        return false;
    std::string_view numbers = name.substr(tmp + 4);
    long writer = 0;
    auto [end, ec] = std::from_chars(numbers.data(), numbers.data() + numbers.size(), writer);
    std::string_view rest(end, static_cast<size_t>(numbers.data() + numbers.size() - end));
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Starts at 1 to pass the underscore in front of the seed: in "_7_0" it finds 2, leaving "7"
    // and "0". Four characters is the shortest rest that can hold both.
    const size_t underscore = rest.find('_', 1);
    if (ec != std::errc() || rest.size() < 4 || rest[0] != '_' || underscore == std::string_view::npos ||
        !digits(rest.substr(1, underscore - 1)) || !digits(rest.substr(underscore + 1)))
        return false;
    if (target)
        *target = std::string(name.substr(1, tmp - 1));
    if (pid)
        *pid = writer;
    return true;
}

bool Files::is_regular_file(const std::string& path) {
    // Follows links, so a link to a regular file counts as one.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Files::read_error_text(Error err, size_t max_bytes) {
    switch (err) {
    case ERR_FILE_NOT_FOUND:
        return "no such file";
    case ERR_FILE_NO_PERMISSION:
        return "permission denied";
    case ERR_FILE_CANT_OPEN:
        return "not a regular file";
    case ERR_FILE_TOO_LARGE:
        return "larger than " + std::to_string(max_bytes) + " bytes";
    default:
        return std::string("cannot read (") + error_name(err) + ")";
    }
}

// After a crash the path holds either the old content or the new, whole, provided the order of
// flush, rename and folder flush is kept.
Error Files::write_atomic(const std::string& path, std::string_view data) {
    if (path.empty() || path.back() == '/')
        return ERR_FILE_BAD_PATH;
    // Only a regular file is replaced: renaming over a folder or a device would move it aside.
    if (exists(path) && !is_regular_file(path))
        return ERR_FILE_CANT_OPEN;
    FileLayer& layer = FileLayer::current();
    const std::string temp = temp_name(path);
    // O_EXCL makes the open fail if the name is taken, so a file already there is never written
    // into. The process's umask narrows 0666.
    Fd fd(layer.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), &layer);
    if (fd.get() < 0)
        return error_from_errno(errno);
    Error err = write_fully(layer, fd.get(), data);
    // Must come before the rename, or a power loss could leave the target's name on a file whose
    // data never reached the disk.
    if (err == OK && layer.fsync(fd.get()) != 0)
        err = error_from_errno(errno);
    // Closes after a failed write too, but keeps the first error.
    if (fd.close() != 0 && err == OK)
        err = error_from_errno(errno);
    if (err == OK && layer.rename(temp.c_str(), path.c_str()) != 0)
        err = error_from_errno(errno);
    // The target has not been touched at this point; only the temporary file has to go.
    if (err != OK) {
        layer.unlink(temp.c_str());
        return write_error(err);
    }
    // Makes the rename itself durable.
    std::string dir = parent_dir(path);
    Fd dir_fd(layer.open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0), &layer);
    // The new content is already in place, so a failure here does not change the result.
    if (dir_fd.get() >= 0)
        layer.fsync(dir_fd.get());
    return OK;
}

bool Files::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::is_dir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Error Files::make_dirs(const std::string& path) {
    if (path.empty())
        return ERR_FILE_BAD_PATH;
    if (exists(path) && !is_dir(path))
        return ERR_ALREADY_EXISTS;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec)
        return error_from_errno(ec.value());
    return is_dir(path) ? OK : ERR_ALREADY_EXISTS;
}

Error Files::list_dir(const std::string& path, std::vector<std::string>& files,
                      std::vector<std::string>& dirs) {
    // Cleared before the folder is opened, so a failed call never leaves entries from an earlier
    // one.
    files.clear();
    dirs.clear();
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec)
        return error_from_errno(ec.value());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        // Follows links, so a link to a folder is listed with the folders. An entry whose type
        // cannot be read goes to the files.
        bool dir = it->is_directory(type_ec);
        (dir ? dirs : files).push_back(it->path().filename().string());
    }
    // A failed step turns the iterator into the end, so the loop just stops and the error shows
    // only here.
    if (ec)
        return error_from_errno(ec.value());
    std::sort(files.begin(), files.end());
    std::sort(dirs.begin(), dirs.end());
    return OK;
}

Error Files::rename(const std::string& from, const std::string& to) {
    // Replaces an existing target file without asking, unlike keep_aside().
    return ::rename(from.c_str(), to.c_str()) == 0 ? OK : error_from_errno(errno);
}

// Moves a file to a time-stamped name beside it and returns that name, or an empty string if
// nothing was moved.
std::string Files::keep_aside(const std::string& path) {
    if (!is_regular_file(path))
        return {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H_%M_%S", &local);
    const std::string base = path + ".unreadable-" + stamp;
    // Two calls within one second would share a name, so the second gets "-2", and so on up to
    // "-999".
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // RENAME_NOREPLACE tests and renames in one step, so a file that appears at that moment is
        // not overwritten.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        // Only a taken name is worth another try; other errors would come back for the next name
        // as well.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

Error Files::remove(const std::string& path) {
    std::error_code ec;
    // False without an error code means there was nothing to remove. An empty folder is removed
    // like a file.
    if (!fs::remove(path, ec))
        return ec ? error_from_errno(ec.value()) : ERR_FILE_NOT_FOUND;
    return OK;
}

int64_t Files::modified_time(const std::string& path) {
    struct stat st {};
    // A missing file gives 0, which cannot be told from a file stamped with the epoch. Times are
    // in whole seconds.
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<int64_t>(st.st_mtime);
}

std::string Files::file_name(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Files::base_name(std::string_view path) {
    std::string name = file_name(path);
    size_t dot = name.rfind('.');
    // A dot in front marks a hidden file, not an extension: ".profile" stays whole, while
    // "a.tar.gz" gives "a.tar" here and "gz" from extension().
    if (dot == std::string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

std::string Files::extension(std::string_view path) {
    std::string name = file_name(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

std::string Files::parent_dir(std::string_view path) {
    // "a/b/" is treated as "a/b" and gives "a"; a lone "/" is kept. A bare name gives an empty
    // string, which write_atomic() reads as the current folder.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

std::string Files::join(std::string_view a, std::string_view b) {
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    std::string out(a);
    if (out.back() != '/')
        out += '/';
    // Leading slashes of the second part are dropped, so "a/" and "/b" give "a/b". With an empty
    // first part, the second is returned as it is, slash included.
    while (!b.empty() && b.front() == '/')
        b.remove_prefix(1);
    out += b;
    return out;
}

} // namespace eng
