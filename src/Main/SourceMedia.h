#pragma once

#include "Data/MediaCache/MediaCache.h"
#include "engine/core/Node.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// A source folder's made media in the running game (MediaCache): what earlier runs made serves at
// once through the resource loader's fallback root, what is missing or out of date is made on a thread
// of its own, and when that is done the catalogue is read again and `arrived` lets the audio library
// take the new files in. A changed media source (the live reload) makes it run again.
class SourceMedia : public eng::Node {
    ENG_CLASS(SourceMedia, eng::Node)
public:
    SourceMedia(std::string content_root, std::string cache_dir,
                std::function<void(const std::string&)> arrived);
    ~SourceMedia() override;

    const std::string& get_root() const { return cache_.get_root(); }
    // Makes the media again (once the running update is done, when one runs).
    void refresh();
    bool is_busy() const { return thread_.joinable(); }
    // Finishes the running update and takes it in now (the tool and the tests).
    void finish();
    const MediaCache::Report& get_last_report() const { return report_; }

protected:
    void on_ready() override;
    void on_process(double delta) override;

private:
    void start();
    void take_in();

    MediaCache cache_;
    std::function<void(const std::string&)> arrived_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    bool again_ = false;
    MediaCache::Report report_;
};
