#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The console: the game's plain text output (stdout) and error output (stderr). Every module writes
// its lines here, so tests and tools can capture them.
class Console {
public:
    enum class Stream { OUT, ERR };
    using Sink = std::function<void(Stream, std::string_view)>;

    static void print(std::string_view line) { write(Stream::OUT, line); }
    static void print_error(std::string_view line) { write(Stream::ERR, line); }
    template <class... A>
    static void printf(fmt::format_string<A...> f, A&&... a) {
        if (!is_silent())
            print(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void printf_error(fmt::format_string<A...> f, A&&... a) {
        if (!is_silent())
            print_error(fmt::format(f, std::forward<A>(a)...));
    }

    static void write(Stream stream, std::string_view line);
    // Replaces where lines go (nullptr restores stdout/stderr); returns the previous sink.
    static Sink set_sink(Sink sink);
    // Silences the standard streams (tools that print their own output, benchmarks).
    static void set_quiet(bool quiet);
    // True while lines go nowhere (quiet, no sink): hot paths skip building their messages then.
    static bool is_silent();
};

// Collects every console line while it lives (for tests) instead of printing it.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // Every line, both streams, in order.
    const std::vector<std::string>& all() const { return all_; }
    bool contains(std::string_view text) const;
    void clear();

private:
    std::vector<std::string> lines_, errors_, all_;
    Console::Sink previous_;
};

} // namespace eng
