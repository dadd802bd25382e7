#pragma once

#include <cstddef>
#include <sys/types.h>

namespace eng {

// The system calls behind the atomic write, as one replaceable object: a test puts its own layer in
// to see every call, model a power loss between any two of them, or land a kill inside the write.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    virtual int open(const char* path, int flags, int mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    // The layer in use: the system's own unless another was installed.
    static FileLayer& current();
    // Puts layer in use (nullptr: the system's own) and returns the one it replaced. Not for use while
    // another thread writes.
    static FileLayer* install(FileLayer* layer);
};

} // namespace eng
