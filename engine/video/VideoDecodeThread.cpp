#include "engine/video/VideoDecodeThread.h"

#include "engine/gfx/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoStream.h"

#include <utility>

namespace eng {

VideoDecodeThread::VideoDecodeThread(std::shared_ptr<const VideoStream> stream, bool loop)
    : stream_(std::move(stream)), loop_(loop) {
    thread_ = std::thread([this] { run(); });
}

VideoDecodeThread::~VideoDecodeThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    room_.notify_all();
    thread_.join();
}

void VideoDecodeThread::set_loop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

bool VideoDecodeThread::take_due(double time, Frame& out) {
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        while (!queue_.empty() && queue_.front().time <= time) {
            out = std::move(queue_.front());
            queue_.pop_front();
            taken = true;
        }
    }
    if (taken)
        room_.notify_one();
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

void VideoDecodeThread::push(Frame frame) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return stop_ || queue_.size() < QUEUE_FRAMES; });
    if (!stop_)
        queue_.push_back(std::move(frame));
}

void VideoDecodeThread::say(std::string message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
}

void VideoDecodeThread::run() {
    VideoDecoder decoder;
    std::string message;
    if (decoder.open(stream_->get_bytes(), stream_->get_name(), message) != OK) {
        say(std::move(message));
    } else {
        // Times of a looped pass continue from the end of the one before.
        double offset = 0.0;
        double last = 0.0;
        int frames_this_pass = 0;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_)
                    break;
            }
            auto image = std::make_shared<Image>();
            double time = 0.0;
            message.clear();
            const Error e = decoder.next_frame(*image, time, message);
            if (e == OK) {
                last = offset + time;
                ++frames_this_pass;
                push({last, std::move(image)});
                continue;
            }
            // A damaged stream ends even when it loops: its next pass would break in the same place.
            if (!message.empty()) {
                say(message);
                break;
            }
            bool again;
            {
                std::lock_guard lock(mutex_);
                again = loop_ && !stop_;
            }
            // A pass without a single frame would spin for ever.
            if (e != ERR_FILE_EOF || !again || frames_this_pass == 0)
                break;
            offset = last + 1.0 / decoder.get_frame_rate();
            frames_this_pass = 0;
            if (decoder.rewind(message) != OK) {
                say(message);
                break;
            }
        }
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
}

} // namespace eng
