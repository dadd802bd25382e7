/*
 * Opens a regular file, reads it over several stages into one buffer and has a callback turn that
 * buffer into the resource. open() checks type and size up front and derives the stage count from
 * the size; load_stage() must run in order, since each stage continues where the stream stands.
 * The last stage checks the size again, closes the file and calls the callback.
 */
#include "engine/res/FileResourceLoader.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Rounds up: 1 byte gives 1 chunk, CHUNK_SIZE + 1 bytes give 2, and 0 bytes give 0.
int chunk_count(size_t size) {
    return static_cast<int>((size + FileResourceLoader::CHUNK_SIZE - 1) / FileResourceLoader::CHUNK_SIZE);
}

} // namespace

std::unique_ptr<FileResourceLoader> FileResourceLoader::open(const std::string& file, Make make, Error& err,
                                                             size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; only a regular file is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = Files::error_from_errno(errno);
        return nullptr;
    }
    struct stat st {};
    std::FILE* f = nullptr;
    // fdopen comes last, so on any failure here the bare descriptor is still ours to close. Once
    // it succeeds the stream owns the descriptor, and fclose releases both.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(f = ::fdopen(fd, "rb"))) {
        ::close(fd);
        err = ERR_FILE_CANT_READ;
        return nullptr;
    }
    if (static_cast<size_t>(st.st_size) > max_bytes) {
        std::fclose(f);
        err = ERR_FILE_TOO_LARGE;
        return nullptr;
    }
    err = OK;
    return std::unique_ptr<FileResourceLoader>(
        new FileResourceLoader(f, file, static_cast<size_t>(st.st_size), max_bytes, std::move(make)));
}

FileResourceLoader::FileResourceLoader(std::FILE* f, std::string file, size_t size, size_t max_bytes,
                                       Make make)
    : ResourceInteractiveLoader(chunk_count(size)), file_(f), file_name_(std::move(file)),
      max_bytes_(max_bytes), make_(std::move(make)) {
    bytes_.reserve(size);
}

FileResourceLoader::~FileResourceLoader() {
    if (file_)
        std::fclose(file_);
}

Error FileResourceLoader::load_stage(int stage, std::string& message) {
    bool last = stage + 1 >= get_stage_count();
    // The last stage reads to the end, so a file that grew since it was opened is still read whole.
    size_t limit = last ? max_bytes_ : bytes_.size() + CHUNK_SIZE;
    char buffer[64 * 1024];
    while (bytes_.size() < limit) {
        size_t n = std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes_.size()), file_);
        if (n == 0)
            break;
        bytes_.append(buffer, n);
    }
    if (std::ferror(file_)) {
        message = file_name_ + ": read failed";
        return ERR_FILE_CANT_READ;
    }
    if (!last)
        return OK;
    // A file of exactly max_bytes_ is accepted; reading one more byte tells it from a longer one.
    if (bytes_.size() >= max_bytes_ && std::fgetc(file_) != EOF) {
        message = file_name_ + ": larger than " + std::to_string(max_bytes_) + " bytes";
        return ERR_FILE_TOO_LARGE;
    }
    std::fclose(file_);
    // Null tells the destructor that the stream is already closed.
    file_ = nullptr;
    Error err = make_(std::move(bytes_), resource_, message);
    if (err != OK)
        message = file_name_ + ": " + (message.empty() ? error_name(err) : message);
    return err;
}

} // namespace eng
