/*
 * Runs one decoding thread that fills a short queue of timed frames for a player to take. Each
 * start raises job_, and the thread compares the number it works for with the current one to learn
 * that its work was replaced. mutex_ guards all the shared state, while the decoding itself runs
 * outside the lock. wake_ tells the thread of a new job, of room in the queue or of the end.
 */
#include "engine/video/VideoDecodeThread.h"

#include "engine/gfx/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoStream.h"

#include <utility>

namespace eng {

VideoDecodeThread::VideoDecodeThread() {
    // Started in the body, when every member the thread uses has been initialised.
    thread_ = std::thread([this] { run(); });
}

VideoDecodeThread::~VideoDecodeThread() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    // Wakes the thread from either of its waits, in run() or in push(); without that, join() could
    // block for ever.
    wake_.notify_all();
    thread_.join();
}

void VideoDecodeThread::start(std::shared_ptr<const VideoStream> stream, bool loop) {
    {
        std::lock_guard lock(mutex_);
        stream_ = std::move(stream);
        loop_ = loop;
        // The new number makes the old job's next push() fail, so a frame still being decoded
        // never enters the cleared queue.
        ++job_;
        queue_.clear();
        messages_.clear();
        ended_ = stream_ == nullptr;
    }
    wake_.notify_all();
}

void VideoDecodeThread::stop() {
    start(nullptr, false);
}

void VideoDecodeThread::set_loop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

bool VideoDecodeThread::take_due(double time, Frame& out) {
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        // With frames at 0.00, 0.04 and 0.08 queued, a time of 0.05 hands out 0.04, drops 0.00 and
        // leaves 0.08.
        while (!queue_.empty() && queue_.front().time <= time) {
            out = std::move(queue_.front());
            queue_.pop_front();
            taken = true;
        }
    }
    if (taken)
        wake_.notify_all();
    return taken;
}

bool VideoDecodeThread::is_finished() const {
    std::lock_guard lock(mutex_);
    return ended_ && queue_.empty();
}

bool VideoDecodeThread::is_frame_ready() const {
    std::lock_guard lock(mutex_);
    return ended_ || !queue_.empty();
}

std::vector<std::string> VideoDecodeThread::take_messages() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

bool VideoDecodeThread::push(Frame frame, uint64_t job) {
    std::unique_lock lock(mutex_);
    // A full queue holds the decoder back. A replaced job must end the wait too, or it would sit
    // here while the new one waits for the thread.
    wake_.wait(lock, [&] { return !current(job) || queue_.size() < QUEUE_FRAMES; });
    if (!current(job))
        return false;
    queue_.push_back(std::move(frame));
    return true;
}

void VideoDecodeThread::run() {
    uint64_t done = 0;
    for (;;) {
        std::shared_ptr<const VideoStream> stream;
        uint64_t job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || job_ != done; });
            if (quit_)
                return;
            // Takes the latest number, so starts made during a long decode collapse into the last
            // one. The local stream keeps the data alive if stream_ is replaced meanwhile.
            job = done = job_;
            stream = stream_;
        }
        if (stream)
            decode(stream, job);
    }
}

void VideoDecodeThread::decode(const std::shared_ptr<const VideoStream>& stream, uint64_t job) {
    std::vector<std::string> said;
    VideoDecoder decoder;
    std::string message;
    if (decoder.open(stream->get_bytes(), stream->get_name(), message) != OK) {
        said.push_back(std::move(message));
    } else {
        // Times of a looped pass continue from the end of the one before.
        double offset = 0.0;
        double last = 0.0;
        int frames_this_pass = 0;
        for (;;) {
            // A new image for each frame, since the one before now belongs to the queue or the
            // player.
            auto image = std::make_shared<Image>();
            double time = 0.0;
            message.clear();
            const Error e = decoder.next_frame(*image, time, message);
            if (e == OK) {
                last = offset + time;
                ++frames_this_pass;
                if (!push({last, std::move(image)}, job))
                    return;
                continue;
            }
            // A damaged stream ends even when it loops: its next pass would break in the same place.
            if (!message.empty()) {
                said.push_back(std::move(message));
                break;
            }
            bool again;
            {
                // The loop flag is read only at the end of a pass, so set_loop() works at any time
                // before that.
                std::lock_guard lock(mutex_);
                if (!current(job))
                    return;
                again = loop_;
            }
            // A pass without a single frame would spin for ever.
            if (e != ERR_FILE_EOF || !again || frames_this_pass == 0)
                break;
            // One frame length after the last frame: at 25 fps, a pass ending at 1.96 makes the
            // next begin at 2.00.
            offset = last + 1.0 / decoder.get_frame_rate();
            frames_this_pass = 0;
            if (decoder.rewind(message) != OK) {
                said.push_back(std::move(message));
                break;
            }
        }
    }
    // Messages and the end flag are published together, and only for the current job; a replaced
    // job's messages are dropped.
    std::lock_guard lock(mutex_);
    if (!current(job))
        return;
    for (std::string& line : said)
        messages_.push_back(std::move(line));
    ended_ = true;
}

} // namespace eng
