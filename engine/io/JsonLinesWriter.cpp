/*
 * Writes one JSON line per record to an append-only file descriptor; open() first closes the
 * previous file, and append() fails with ERR_FILE_CANT_WRITE while none is open.
 */
#include "engine/io/JsonLinesWriter.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace eng {

JsonLinesWriter::~JsonLinesWriter() {
    close();
}

Error JsonLinesWriter::open(const std::string& path) {
    close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return Files::error_from_errno(errno);
    path_ = path;
    return OK;
}

void JsonLinesWriter::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

Error JsonLinesWriter::append(const Variant& record) {
    if (fd_ < 0)
        return ERR_FILE_CANT_WRITE;
    line_.clear();
    Json::write(record, line_);
    line_ += '\n';
    std::string_view rest = line_;
    // A write may take part of the line: of 100 bytes, 60 written leave 40 for the next pass.
    // EINTR retries unchanged.
    while (!rest.empty()) {
        ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ERR_FILE_CANT_WRITE;
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    return OK;
}

} // namespace eng
