#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Image;
class VideoStream;

// Decodes a stream on its own thread a few frames ahead of the player, so the main thread only takes
// finished pictures and never waits for a decoder. A looping stream starts again at its end with its
// times carried on; a stream that ends (or is damaged, looping or not) tells so once its queue is empty.
class VideoDecodeThread {
public:
    static constexpr size_t QUEUE_FRAMES = 4;

    struct Frame {
        double time = 0.0;
        std::shared_ptr<const Image> image;
    };

    VideoDecodeThread(std::shared_ptr<const VideoStream> stream, bool loop);
    // Stops after the frame being decoded.
    ~VideoDecodeThread();
    VideoDecodeThread(const VideoDecodeThread&) = delete;
    VideoDecodeThread& operator=(const VideoDecodeThread&) = delete;

    void set_loop(bool loop);
    // The newest frame due by the time, dropping the older due ones; false when none is due yet.
    bool take_due(double time, Frame& out);
    // Nothing more will come: the stream ended (or broke) and every frame was taken.
    bool is_finished() const;
    // A decoded frame waits, or the stream has ended.
    bool is_frame_ready() const;
    // Lines for the console, written by the decoding thread since the last call.
    std::vector<std::string> take_messages();

private:
    void run();
    void push(Frame frame);
    void say(std::string message);

    std::shared_ptr<const VideoStream> stream_;
    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::deque<Frame> queue_;
    std::vector<std::string> messages_;
    bool loop_;
    bool stop_ = false;
    bool ended_ = false;
    std::thread thread_;
};

} // namespace eng
