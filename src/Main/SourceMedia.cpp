/*
 * Makes media on a worker thread and takes the result in on the node's own thread. start launches
 * the worker, on_process polls done_, and take_in joins before reading report_, which the worker
 * writes without a lock. A finished worker still counts as busy until it is joined.
 */
#include "Main/SourceMedia.h"

#include "VN/CGLoader.h"
#include "engine/core/Console.h"
#include "engine/res/ResourceLoader.h"

SourceMedia::SourceMedia(std::string content_root, std::string cache_dir,
                         std::function<void(const std::string&)> arrived)
    : eng::Node("SourceMedia"), cache_(std::move(content_root), std::move(cache_dir)),
      arrived_(std::move(arrived)) {
    eng::ResourceLoader::global().set_fallback_root(cache_.get_root());
    CGLoader::rescan_global();
}

SourceMedia::~SourceMedia() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    eng::ResourceLoader& loader = eng::ResourceLoader::global();
    // Clears the root only while it is still this cache's, so one set later by others stays.
    if (loader.get_fallback_root() == cache_.get_root()) {
        loader.set_fallback_root("");
        CGLoader::rescan_global();
    }
}

void SourceMedia::on_ready() {
    start();
}

void SourceMedia::refresh() {
    // Requests made during a run set one flag, so three of them lead to a single further run.
    if (is_busy())
        again_ = true;
    else
        start();
}

void SourceMedia::start() {
    done_ = false;
    eng::Console::printf("[Media] making the media of the sources into {}", cache_.get_root());
    thread_ = std::thread([this] {
        report_ = cache_.update(4, &stop_);
        done_ = true;
    });
}

void SourceMedia::on_process(double) {
    if (is_busy() && done_)
        take_in();
}

void SourceMedia::finish() {
    if (is_busy())
        take_in();
}

void SourceMedia::take_in() {
    thread_.join();
    for (const std::string& line : report_.messages)
        eng::Console::print_error(line);
    eng::Console::printf("[Media] {} made, {} kept, {} not made", report_.made, report_.reused,
                         report_.failed);
    CGLoader::rescan_global();
    if (arrived_)
        arrived_(cache_.get_root());
    if (again_) {
        again_ = false;
        start();
    }
}
