#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Image;
class VideoStream;

// Decodes a stream on a thread of its own a few frames ahead of the player, so the main thread only
// takes finished pictures and never waits for a decoder. The thread lives as long as this object and
// takes each new start from the one before, so starting a video costs the main thread no thread start
// or join. A looping stream starts again at its end with its times carried on; a stream that ends (or is
// damaged, looping or not) tells so once its queue is empty.
class VideoDecodeThread {
public:
    static constexpr size_t QUEUE_FRAMES = 4;

    struct Frame {
        double time = 0.0;
        std::shared_ptr<const Image> image;
    };

    VideoDecodeThread();
    // Waits for the frame being decoded.
    ~VideoDecodeThread();
    VideoDecodeThread(const VideoDecodeThread&) = delete;
    VideoDecodeThread& operator=(const VideoDecodeThread&) = delete;

    // Drops what was decoded and decodes the stream from its start.
    void start(std::shared_ptr<const VideoStream> stream, bool loop);
    // Drops what was decoded and decodes nothing more.
    void stop();
    void set_loop(bool loop);
    // The newest frame due by the time, dropping the older due ones; false when none is due yet.
    bool take_due(double time, Frame& out);
    // Nothing more will come: the stream ended (or broke, or was stopped) and every frame was taken.
    bool is_finished() const;
    // A decoded frame waits, or nothing more will come.
    bool is_frame_ready() const;
    // Lines for the console, written by the decoding thread since the last call.
    std::vector<std::string> take_messages();

private:
    void run();
    void decode(const std::shared_ptr<const VideoStream>& stream, uint64_t job);
    // False when the job was replaced or the thread is stopping.
    bool push(Frame frame, uint64_t job);
    bool current(uint64_t job) const { return !quit_ && job_ == job; }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<const VideoStream> stream_;
    std::deque<Frame> queue_;
    std::vector<std::string> messages_;
    uint64_t job_ = 0;
    bool loop_ = false;
    bool ended_ = true;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace eng
