/*
 * Runs one MediaCache update and turns its report into output: messages and counts go to stderr,
 * while this code prints only the cache root to stdout, even after failures.
 */
#include "MediaCommands.h"

#include "Data/MediaCache/MediaCache.h"

#include <cstdio>

int media_make(const std::string& content, const std::string& cache) {
    MediaCache media(content, cache.empty() ? MediaCache::default_cache_dir() : cache);
    const MediaCache::Report report = media.update();
    for (const std::string& line : report.messages)
        std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "[Media] %d made, %d kept, %d not made\n", report.made, report.reused,
                 report.failed);
    std::printf("%s\n", media.get_root().c_str());
    return report.failed > 0 ? 1 : 0;
}
