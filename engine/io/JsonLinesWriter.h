#pragma once

#include "engine/core/Error.h"
#include "engine/core/Variant.h"

#include <string>

namespace eng {

// Appends records to a file, one compact JSON line each. Every line goes out in a single write, so a
// crash loses at most the line being written.
class JsonLinesWriter {
public:
    JsonLinesWriter() = default;
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // Opens for appending, creating the file when missing.
    Error open(const std::string& path);
    void close();
    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    Error append(const Variant& record);

private:
    int fd_ = -1;
    std::string path_;
    std::string line_;
};

} // namespace eng
