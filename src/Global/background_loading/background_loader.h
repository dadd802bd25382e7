#pragma once

#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/res/Resource.h"
#include "engine/res/ResourceInteractiveLoader.h"
#include "engine/res/ResourceLoader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class LoadingIndicator;

// Loads resources on one worker thread while the main thread keeps drawing, keeps each finished resource
// until its requester takes it, and announces every finished or failed load with resource_loaded(path) on
// the main thread at the end of a frame. The worker is paced by one semaphore post per frame (the tree's
// process_frame), so the loader must be inside the tree for queued loads to progress.
class BackgroundLoader : public eng::Node {
    ENG_CLASS(BackgroundLoader, eng::Node)
public:
    // MANUAL runs no thread: run_worker_step() does the worker's turns on the caller's thread (tests).
    enum class Mode { THREAD, MANUAL };
    // Posts beyond this many waiting ones are dropped (the semaphore's count must stay bounded).
    static constexpr int MAX_WAITING_POSTS = 1 << 20;

    explicit BackgroundLoader(eng::ResourceLoader& loader = eng::ResourceLoader::global(),
                              Mode mode = Mode::THREAD);
    ~BackgroundLoader() override;
    static void bind_methods(eng::MethodTable& t);

    // Asks for a resource; never waits for a load.
    void queue_resource(const std::string& path);
    // Work that makes no resource (a save's name and picture for the save browser), run on the worker
    // in the order queued, ahead of the resource loads of the same turn. The job hands its result over
    // itself (a state it shares with its requester); nothing is announced and the indicator stays hidden.
    void queue_job(std::function<void()> job);
    size_t get_job_count() const;
    // Withdraws a request still waiting in the queue; a load already started ends and is announced.
    void cancel_resource(const std::string& path);
    // The finished resource (handed over: a second call loads it again), else a synchronous load.
    std::shared_ptr<eng::Resource> get_resource(const std::string& path);
    template <class T>
    std::shared_ptr<T> get_resource_as(const std::string& path) {
        return std::dynamic_pointer_cast<T>(get_resource(path));
    }
    // Ends the worker between two stages of its load; the next queue_resource starts a new one, which goes
    // on with the queue.
    void stop_thread();

    bool is_queued(const std::string& path) const;
    // Finished and waiting to be taken.
    bool is_loaded(const std::string& path) const;
    size_t get_queue_size() const;
    bool has_thread() const { return thread.joinable(); }
    LoadingIndicator* get_indicator() const { return indicator_; }

    // MANUAL mode: one turn of the worker loop (take a post, load the first queued resource to its end);
    // false when no post was waiting.
    bool run_worker_step();
    // Waits until the worker has handed something to the main thread; false on timeout.
    bool wait_for_handover(std::chrono::milliseconds timeout);
    // Waits until the worker thread has taken every frame's post so far and handed over what came of it;
    // false on timeout; true at once without a thread. A driver of the tree clock that waits after each
    // frame keeps every load within a frame of the manual mode's timing.
    bool wait_until_caught_up(std::chrono::milliseconds timeout);

    eng::Signal<std::string> resource_loaded;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    struct Entry {
        std::string path;
        std::shared_ptr<eng::ResourceInteractiveLoader> loader; // nullptr: the file could not be opened
        eng::Error open_error = eng::OK;
        std::string open_message;
    };
    // Work for the main thread, run in order at the end of the frame.
    struct Handover {
        enum class Kind { PROGRESS, HIDE, LOADED } kind;
        std::string text;       // progress text, or the path of LOADED
        std::string error_line; // LOADED after a failure
    };

    void worker_main();
    void work_once();
    void finish_load(Entry entry, eng::Error result);
    // Items handed over together run in the same frame.
    void hand_over(std::initializer_list<Handover> items);
    std::string progress_text_locked() const;
    bool idle_locked() const { return queue.empty() && !loading_; }
    void post_frame();
    void run_handovers();

    eng::ResourceLoader& loader_;
    const Mode mode_;

    void run_jobs();

    mutable std::mutex mutex_; // guards queue, jobs_, res_loaded and loading_
    std::vector<Entry> queue;
    std::deque<std::function<void()>> jobs_;
    std::unordered_map<std::string, std::shared_ptr<eng::Resource>> res_loaded;
    bool loading_ = false;

    std::thread thread;
    std::counting_semaphore<> sem{0};
    std::atomic<int> waiting_posts_{0};
    std::atomic<bool> closing_thread{false};

    std::mutex handover_mutex_;
    std::condition_variable handover_cv_;
    std::vector<Handover> handovers_;
    // Frame posts made by the main thread, and turns the worker thread finished (under handover_mutex_).
    int64_t posts_made_ = 0;
    int64_t turns_done_ = 0;

    LoadingIndicator* indicator_;
    eng::Connection frame_connection_;
    eng::Connection frame_end_connection_;
};
