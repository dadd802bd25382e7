#include "Global/background_loading/background_loader.h"

#include "Global/background_loading/LoadingIndicator.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

#include <algorithm>
#include <fmt/format.h>

BackgroundLoader::BackgroundLoader(eng::ResourceLoader& loader, Mode mode)
    : eng::Node("BackgroundLoader"), loader_(loader), mode_(mode) {
    // Loads go on, and the indicator animates, while the game is paused.
    set_process_mode(ProcessMode::ALWAYS);
    indicator_ = create_child<LoadingIndicator>();
}

BackgroundLoader::~BackgroundLoader() {
    stop_thread();
}

void BackgroundLoader::bind_methods(eng::MethodTable& t) {
    t.bind<&BackgroundLoader::queue_resource>("queue_resource");
    t.bind<&BackgroundLoader::cancel_resource>("cancel_resource");
    t.bind<&BackgroundLoader::is_queued>("is_queued");
    t.bind<&BackgroundLoader::is_loaded>("is_loaded");
    t.bind<&BackgroundLoader::stop_thread>("stop_thread");
}

void BackgroundLoader::on_enter_tree() {
    frame_connection_ = get_tree()->process_frame.connect([this] { post_frame(); });
    frame_end_connection_ = get_tree()->process_frame_end.connect([this] { run_handovers(); });
}

void BackgroundLoader::on_exit_tree() {
    frame_connection_.disconnect();
    frame_end_connection_.disconnect();
}

void BackgroundLoader::queue_resource(const std::string& path) {
    bool known;
    {
        std::lock_guard guard(mutex_);
        known = res_loaded.contains(path) ||
                std::any_of(queue.begin(), queue.end(), [&](const Entry& e) { return e.path == path; });
    }
    std::shared_ptr<eng::Resource> cached = known ? nullptr : loader_.get_cached(path);
    bool queued = false;
    if (cached) {
        std::lock_guard guard(mutex_);
        res_loaded[path] = cached;
    } else if (!known) {
        // Opening reads no more than a scene file's few lines; the heavy work is the worker's.
        Entry entry{path, nullptr, eng::OK, {}};
        entry.loader = loader_.load_interactive(path, &entry.open_error, &entry.open_message);
        std::lock_guard guard(mutex_);
        queue.push_back(std::move(entry));
        queued = true;
    }
    if (mode_ == Mode::THREAD && !thread.joinable())
        thread = std::thread(&BackgroundLoader::worker_main, this);
    if (queued)
        indicator_->play_show();
    if (cached)
        resource_loaded.emit(path);
}

void BackgroundLoader::queue_job(std::function<void()> job) {
    {
        std::lock_guard guard(mutex_);
        jobs_.push_back(std::move(job));
    }
    if (mode_ == Mode::THREAD && !thread.joinable())
        thread = std::thread(&BackgroundLoader::worker_main, this);
}

size_t BackgroundLoader::get_job_count() const {
    std::lock_guard guard(mutex_);
    return jobs_.size();
}

void BackgroundLoader::cancel_resource(const std::string& path) {
    bool hide;
    {
        std::lock_guard guard(mutex_);
        auto it = std::find_if(queue.begin(), queue.end(), [&](const Entry& e) { return e.path == path; });
        if (it == queue.end())
            return;
        queue.erase(it);
        hide = idle_locked();
    }
    // Nothing else will end a load and hide the indicator.
    if (hide)
        indicator_->play_hide();
}

std::shared_ptr<eng::Resource> BackgroundLoader::get_resource(const std::string& path) {
    {
        std::lock_guard guard(mutex_);
        auto it = res_loaded.find(path);
        if (it != res_loaded.end()) {
            std::shared_ptr<eng::Resource> res = std::move(it->second);
            res_loaded.erase(it);
            return res;
        }
    }
    return loader_.load(path);
}

void BackgroundLoader::stop_thread() {
    if (!thread.joinable())
        return;
    closing_thread = true;
    // The per-frame posts stop while closing: this one wakes the worker to see the flag.
    ++waiting_posts_;
    sem.release();
    thread.join();
    thread = std::thread();
    closing_thread = false;
}

bool BackgroundLoader::is_queued(const std::string& path) const {
    std::lock_guard guard(mutex_);
    return std::any_of(queue.begin(), queue.end(), [&](const Entry& e) { return e.path == path; });
}

bool BackgroundLoader::is_loaded(const std::string& path) const {
    std::lock_guard guard(mutex_);
    return res_loaded.contains(path);
}

size_t BackgroundLoader::get_queue_size() const {
    std::lock_guard guard(mutex_);
    return queue.size();
}

bool BackgroundLoader::run_worker_step() {
    if (mode_ != Mode::MANUAL || !sem.try_acquire())
        return false;
    --waiting_posts_;
    work_once();
    return true;
}

bool BackgroundLoader::wait_for_handover(std::chrono::milliseconds timeout) {
    std::unique_lock lock(handover_mutex_);
    return handover_cv_.wait_for(lock, timeout, [this] { return !handovers_.empty(); });
}

bool BackgroundLoader::wait_until_caught_up(std::chrono::milliseconds timeout) {
    // Posts made before the thread starts wait in the semaphore for it.
    if (!thread.joinable())
        return true;
    std::unique_lock lock(handover_mutex_);
    return handover_cv_.wait_for(lock, timeout, [this] { return turns_done_ >= posts_made_; });
}

// --- Worker ---

void BackgroundLoader::worker_main() {
    for (;;) {
        sem.acquire();
        --waiting_posts_;
        if (closing_thread)
            return;
        work_once();
        {
            std::lock_guard lock(handover_mutex_);
            ++turns_done_;
        }
        handover_cv_.notify_all();
    }
}

void BackgroundLoader::run_jobs() {
    while (!closing_thread) {
        std::function<void()> job;
        {
            std::lock_guard guard(mutex_);
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void BackgroundLoader::work_once() {
    run_jobs();
    Entry entry;
    {
        std::lock_guard guard(mutex_);
        if (queue.empty())
            return;
        entry = queue.front();
        loading_ = true;
    }
    if (!entry.loader) {
        eng::Error err = entry.open_error == eng::OK ? eng::FAILED : entry.open_error;
        finish_load(std::move(entry), err);
        return;
    }
    for (;;) {
        // Stopping leaves the load where it is; the loader keeps its stage for the next worker.
        if (closing_thread) {
            std::lock_guard guard(mutex_);
            loading_ = false;
            return;
        }
        std::string progress;
        {
            std::lock_guard guard(mutex_);
            progress = progress_text_locked();
        }
        hand_over({{Handover::Kind::PROGRESS, std::move(progress), {}}});
        // Polled without the lock: the main thread must never wait for a stage.
        eng::Error result = entry.loader->poll();
        if (result != eng::OK) {
            finish_load(std::move(entry), result);
            return;
        }
    }
}

void BackgroundLoader::finish_load(Entry entry, eng::Error result) {
    bool ok = result == eng::ERR_FILE_EOF;
    std::string error_line;
    if (!ok) {
        const std::string& why = entry.loader ? entry.loader->get_error_message() : entry.open_message;
        error_line = fmt::format("[BackgroundLoader] Error #{} loading {}: {}", static_cast<int>(result),
                                 entry.path, why);
    }
    {
        std::lock_guard guard(mutex_);
        // By path: a request cancelled and made again while this load ran is served by this load.
        std::erase_if(queue, [&](const Entry& e) { return e.path == entry.path; });
        if (ok)
            res_loaded[entry.path] = entry.loader->get_resource();
        loading_ = false;
    }
    // The loader holds the resource too; once it is taken nothing here may keep it alive.
    entry.loader.reset();
    hand_over({{Handover::Kind::HIDE, {}, {}},
               {Handover::Kind::LOADED, std::move(entry.path), std::move(error_line)}});
}

void BackgroundLoader::hand_over(std::initializer_list<Handover> items) {
    {
        std::lock_guard guard(handover_mutex_);
        for (const Handover& item : items) {
            // Only the latest of consecutive progress texts matters at the end of a frame.
            if (item.kind == Handover::Kind::PROGRESS && !handovers_.empty() &&
                handovers_.back().kind == Handover::Kind::PROGRESS)
                handovers_.back().text = item.text;
            else
                handovers_.push_back(item);
        }
    }
    handover_cv_.notify_all();
}

std::string BackgroundLoader::progress_text_locked() const {
    int done = 0, total = 0;
    for (const Entry& e : queue) {
        if (!e.loader)
            continue;
        done += e.loader->get_stage();
        total += e.loader->get_stage_count();
    }
    return fmt::format("{}/{}", done, total);
}

// --- Main thread ---

void BackgroundLoader::post_frame() {
    if (closing_thread || waiting_posts_ >= MAX_WAITING_POSTS)
        return;
    ++waiting_posts_;
    if (mode_ == Mode::THREAD) {
        std::lock_guard lock(handover_mutex_);
        ++posts_made_;
    }
    sem.release();
}

void BackgroundLoader::run_handovers() {
    std::vector<Handover> batch;
    {
        std::lock_guard guard(handover_mutex_);
        batch.swap(handovers_);
    }
    for (Handover& item : batch) {
        switch (item.kind) {
        case Handover::Kind::PROGRESS:
            indicator_->set_progress_text(item.text);
            break;
        case Handover::Kind::HIDE: {
            bool idle;
            {
                std::lock_guard guard(mutex_);
                idle = idle_locked();
            }
            // Hidden only once nothing is left to load, so a queue of loads keeps it on screen.
            if (idle)
                indicator_->play_hide();
            break;
        }
        case Handover::Kind::LOADED:
            if (!item.error_line.empty())
                eng::Console::print_error(item.error_line);
            resource_loaded.emit(item.text);
            break;
        }
    }
}
