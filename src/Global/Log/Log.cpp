/*
 * Collects log records in memory and appends them to a JSON lines file in batches. Each level
 * method passes through add, which puts the record into both items_ and queue_; flush then empties
 * the queue on a timer tick, on leaving the tree or when called. The file's path is fixed at
 * construction, but the file is first created by a flush that has something to write. Records that
 * could not be written stay queued.
 */
#include "Global/Log/Log.h"

#include "engine/core/Console.h"
#include "engine/core/Timer.h"
#include "engine/io/Files.h"
#include "engine/io/JsonLinesWriter.h"
#include "engine/io/UserDirs.h"

#include <algorithm>
#include <ctime>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

using namespace eng;

namespace {

// backtrace_symbols gives "binary(mangled+0x1f) [0x...]"; keep the demangled function and the binary.
Dictionary frame_from_symbol(const char* symbol) {
    std::string text = symbol;
    // For "game(_ZN3Log5flushEv+0x1f) [0x55d0]" the binary is "game" and the function becomes
    // "Log::flush()".
    std::string binary = text.substr(0, text.find('('));
    std::string function;
    size_t open = text.find('(');
    size_t plus = text.find('+', open);
    // A symbol without a name, as in "game(+0x1f)", has the plus right after the bracket and
    // leaves the function empty.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
        std::string mangled = text.substr(open + 1, plus - open - 1);
        int status = 0;
        // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
        function = status == 0 && demangled ? demangled.get() : mangled;
    }
    return Dictionary{{"function", function}, {"line", 0}, {"source", binary}};
}

std::string file_stamp(std::string datetime) {
    // Colons are not allowed in file names on some systems: "21:07:33" becomes "21_07_33".
    std::replace(datetime.begin(), datetime.end(), ':', '_');
    return datetime;
}

} // namespace

Log::Log() : Log(UserDirs::game_dir()) {}

Log::Log(std::string folder) : Node("Log"), folder_(std::move(folder)) {
    file_path_ = Files::join(folder_, file_stamp(local_datetime()) + ".log");
    timer_ = create_child<Timer>("WriteTimer");
    timer_->set_wait_time(WRITE_INTERVAL);
    timer_->set_autostart(true);
    connect(timer_->timeout, [this] { flush(); });
}

Log::~Log() = default;

std::string Log::local_datetime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

void Log::on_enter_tree() {
    if (!Files::is_dir(folder_))
        Files::make_dirs(folder_);
}

void Log::on_exit_tree() {
    flush();
}

void Log::debug(const Node* node, const std::string& system, const std::string& message, Where where) {
    add(DEBUG, node, system, message, where);
}
void Log::info(const Node* node, const std::string& system, const std::string& message, Where where) {
    add(INFO, node, system, message, where);
}
void Log::warning(const Node* node, const std::string& system, const std::string& message, Where where) {
    add(WARNING, node, system, message, where);
}
void Log::error(const Node* node, const std::string& system, const std::string& message, Where where) {
    add(ERROR, node, system, message, where);
}
void Log::critial(const Node* node, const std::string& system, const std::string& message, Where where) {
    add(CRITICAL, node, system, message, where);
}

void Log::log_signal(const std::string& module, const std::string& signal_name, const Array& arguments,
                     const Variant& context) {
    // Relayed to listeners only; nothing is stored or written to the file.
    logged.emit(module, signal_name, arguments, context);
}

Array Log::stack_frames(const Where& where) {
    Array frames;
    frames.push_back(Dictionary{{"function", where.function_name()},
                                {"line", static_cast<int64_t>(where.line)},
                                {"source", where.file_name()}});
    void* addresses[32];
    int count = backtrace(addresses, 32);
    // backtrace_symbols returns one malloc block holding the pointers and their strings, so a
    // single free releases it all.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), std::free);
    if (!symbols)
        return frames;
    // Pass over the logging service's own frames, then the caller, which is known exactly above.
    int i = 1;
    while (i < count &&
           frame_from_symbol(symbols.get()[i]).get("function").as_string().rfind("Log::", 0) == 0)
        ++i;
    // The ++i at the start steps over the caller, already the first entry.
    for (++i; i < count; ++i)
        frames.push_back(frame_from_symbol(symbols.get()[i]));
    return frames;
}

void Log::add(Level level, const Node* node, const std::string& system, const std::string& message,
              const Where& where) {
    Dictionary record;
    record.set("datetime", local_datetime());
    record.set("level", static_cast<int>(level));
    record.set("system", system);
    record.set("node_path", node ? node->get_path() : std::string());
    // Readers of the log file find the frames under this exact key, so its spelling is part of the
    // format.
    record.set("statk", stack_frames(where));
    record.set("msg", message);
    record.set("current_screen", screen_provider_ ? screen_provider_() : std::string());
    // items_ keeps a copy for the rest of the run, while the queue's copy goes once it is written.
    // The copy must come before the move below.
    items_.push_back(record);
    queue_.push_back(std::move(record));
}

void Log::flush() {
    // After nine failed creations nothing more is written, but add goes on collecting records in
    // memory.
    if (queue_.empty() || retry_count_ >= MAX_CREATE_ATTEMPTS)
        return;
    JsonLinesWriter writer;
    if (!Files::exists(file_path_)) {
        Console::print(file_path_);
        if (Error err = writer.open(file_path_); err != OK) {
            // Only failures to create the file count towards the limit; failing to open an
            // existing one is tried again at each flush.
            ++retry_count_;
            Console::printf_error("Creating log failed with {}.", static_cast<int>(err));
            return;
        }
    } else if (Error err = writer.open(file_path_); err != OK) {
        Console::printf_error("Opening log failed with {}.", static_cast<int>(err));
        return;
    }
    size_t written = 0;
    // Stops at the first record that fails, so just the written ones are erased and the rest keep
    // their order for the next flush.
    while (written < queue_.size() && writer.append(queue_[written]) == OK)
        ++written;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(written));
    writer.close();
}
