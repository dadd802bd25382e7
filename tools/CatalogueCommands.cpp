/*
 * Scans the assets under a root into a FileLoader and saves it as the catalogue file; either step
 * failing gives status 1. Console lines and the command's own messages both go to stderr.
 */
#include "CatalogueCommands.h"

#include "Data/FileLoader/FileLoader.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <cstdio>

using namespace eng;

int catalogue_build(const std::string& root, const std::string& out) {
    // Written by length, since a string_view need not end in a null byte; the sink adds the
    // newline itself.
    Console::set_sink([](Console::Stream, std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
    FileLoader catalogue;
    if (!catalogue.update(root)) {
        std::fprintf(stderr, "%s:1: the assets folder cannot be opened\n",
                     Files::join(root, "assets").c_str());
        return 1;
    }
    const std::string path = out.empty() ? Files::join(root, FileLoader::FILE_NAME) : out;
    if (catalogue.save(path) != OK) {
        std::fprintf(stderr, "%s:1: the catalogue cannot be written\n", path.c_str());
        return 1;
    }
    std::fprintf(stderr, "[Catalogue] %zu pictures and videos, %zu posters -> %s\n", catalogue.cgs.size(),
                 catalogue.posters.size(), path.c_str());
    return 0;
}
