#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace eng {
class Image;
}
class BackgroundLoader;

// One save file of the browser: its path, and once read on the loader's thread its name and picture.
// A file that cannot be read is marked damaged (its name empty, no picture). The browser draws it as a
// card in its list; "open" and "open_light" are its opening animations (a rise and a fade).
class SavedGameButton {
public:
    struct Summary {
        std::string name;
        std::shared_ptr<const eng::Image> picture;
        bool damaged = false;
        // The file's text, until it is parsed.
        std::string text;
        // What went wrong with the picture, told on the main thread when the summary is taken.
        std::string error;
    };

    SavedGameButton(std::string fn, int64_t modified) : fn_(std::move(fn)), modified_(modified) {}

    const std::string& get_fn() const { return fn_; }
    int64_t get_modified() const { return modified_; }
    // Starts reading the file and its picture on the loader's thread (once); without a loader they are
    // read at once.
    void start_reading(BackgroundLoader* loader);
    // Takes the summary when the worker finished; true when it just arrived.
    bool poll();
    bool is_read() const { return read_; }
    // Lets the picture go (its card left the view by far); the name stays shown and the next
    // start_reading reads the file again.
    void drop_picture();
    // Whether the name is known: read, or read before the picture was let go.
    bool is_named() const { return read_ || named_; }
    bool is_reading() const { return !read_ && pending_ != nullptr; }
    const Summary& get_summary() const { return summary_; }

    // What the worker reads of a save file: its text, and the picture at path + ".png" decoded.
    static Summary read_summary(const std::string& fn);

    // Starts the animation at the browser's time start.
    void play_animation(const std::string& name, double start);
    // 0..1 of the opening animation at the browser's time.
    double get_reveal(double now) const;
    bool is_light() const { return light_; }

private:
    std::string fn_;
    int64_t modified_;
    // What the loader's job fills in; the job skips a file whose button went away meanwhile.
    struct Pending {
        Summary summary;
        std::atomic<bool> ready{false};
    };
    std::shared_ptr<Pending> pending_;
    Summary summary_;
    bool read_ = false;
    bool named_ = false;
    double animation_start_ = -1;
    bool light_ = false;
};
