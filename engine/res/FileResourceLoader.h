#pragma once

#include "engine/res/ResourceInteractiveLoader.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// Reads a file in chunks, one chunk per stage, then turns the bytes into a resource (text, raw bytes, a
// decoded picture). Big files (videos) thus load in many short stages.
class FileResourceLoader : public ResourceInteractiveLoader {
public:
    static constexpr size_t CHUNK_SIZE = size_t(1) << 20;
    // Makes the resource from the whole content; on failure gives a code and a message.
    using Make =
        std::function<Error(std::string&& bytes, std::shared_ptr<Resource>& out, std::string& message)>;

    static constexpr size_t DEFAULT_MAX_BYTES = size_t(64) << 20;

    // nullptr (with err set) when the file cannot be opened.
    static std::unique_ptr<FileResourceLoader> open(const std::string& file, Make make, Error& err,
                                                    size_t max_bytes = DEFAULT_MAX_BYTES);
    ~FileResourceLoader() override;

protected:
    Error load_stage(int stage, std::string& message) override;
    std::shared_ptr<Resource> take_resource() override { return std::move(resource_); }

private:
    FileResourceLoader(std::FILE* f, std::string file, size_t size, size_t max_bytes, Make make);

    std::FILE* file_;
    std::string file_name_;
    size_t max_bytes_;
    Make make_;
    std::string bytes_;
    std::shared_ptr<Resource> resource_;
};

} // namespace eng
