/*
 * Passes each operation straight to the operating system, and keeps the layer in force in one
 * atomic pointer for the whole process, null meaning the built-in one.
 */
#include "engine/io/FileLayer.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

namespace {

FileLayer& system_layer() {
    static FileLayer layer;
    return layer;
}

std::atomic<FileLayer*>& installed() {
    static std::atomic<FileLayer*> layer{nullptr};
    return layer;
}

} // namespace

int FileLayer::open(const char* path, int flags, int mode) {
    return ::open(path, flags, mode);
}

ssize_t FileLayer::write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int FileLayer::fsync(int fd) {
    return ::fsync(fd);
}

int FileLayer::close(int fd) {
    return ::close(fd);
}

int FileLayer::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileLayer::unlink(const char* path) {
    return ::unlink(path);
}

FileLayer& FileLayer::current() {
    FileLayer* layer = installed().load(std::memory_order_acquire);
    return layer ? *layer : system_layer();
}

FileLayer* FileLayer::install(FileLayer* layer) {
    // The release half publishes a finished layer to the acquire load in current(). Nothing here
    // owns it, so it must outlive its time in use.
    return installed().exchange(layer, std::memory_order_acq_rel);
}

} // namespace eng
