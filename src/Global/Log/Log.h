#pragma once

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/SourceLocation.h"
#include "engine/core/Variant.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Timer;
}

// Structured records from any module, kept in memory and written in batches as JSON lines, one file
// per run in the game folder. Also relays reports of signals for the debug panel.
class Log : public eng::Node {
    ENG_CLASS(Log, eng::Node)
public:
    enum Level { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3, CRITICAL = 4 };
    static constexpr int MAX_CREATE_ATTEMPTS = 9;
    static constexpr double WRITE_INTERVAL = 0.5;

    // The log of this run in the documents folder's game folder.
    Log();
    // A log in another folder (tests).
    explicit Log(std::string folder);
    ~Log() override;

    using Where = eng::SourceLocation;
    void debug(const eng::Node* node, const std::string& system, const std::string& message,
               Where where = Where::current());
    void info(const eng::Node* node, const std::string& system, const std::string& message,
              Where where = Where::current());
    void warning(const eng::Node* node, const std::string& system, const std::string& message,
                 Where where = Where::current());
    void error(const eng::Node* node, const std::string& system, const std::string& message,
               Where where = Where::current());
    void critial(const eng::Node* node, const std::string& system, const std::string& message,
                 Where where = Where::current());

    void log_signal(const std::string& module, const std::string& signal_name,
                    const eng::Array& arguments = {}, const eng::Variant& context = {});

    // Tells the name of the screen shown now; the application root sets it.
    void set_screen_provider(std::function<std::string()> provider) {
        screen_provider_ = std::move(provider);
    }

    // Writes what is queued now (also done on every tick of the timer).
    void flush();

    const std::vector<eng::Dictionary>& get_items() const { return items_; }
    size_t get_queue_size() const { return queue_.size(); }
    int get_retry_count() const { return retry_count_; }
    const std::string& get_folder() const { return folder_; }
    const std::string& get_file_path() const { return file_path_; }

    eng::Signal<std::string, std::string, eng::Array, eng::Variant> logged;

    // "2024-05-01T21:07:33" of the local time now.
    static std::string local_datetime();

protected:
    void on_enter_tree() override;
    // Writes what is still queued, so the last records of a run are not lost.
    void on_exit_tree() override;

private:
    void add(Level level, const eng::Node* node, const std::string& system, const std::string& message,
             const Where& where);
    static eng::Array stack_frames(const Where& where);

    std::string folder_;
    std::string file_path_;
    std::vector<eng::Dictionary> items_;
    std::vector<eng::Dictionary> queue_;
    int retry_count_ = 0;
    std::function<std::string()> screen_provider_;
    eng::Timer* timer_ = nullptr;
};
