/*
 * Sends console lines to an installed sink or, without one, to stdout and stderr unless quiet is
 * set. ConsoleCapture builds on this by installing a sink for its lifetime and putting the
 * previous one back.
 */
#include "engine/core/Console.h"

#include <cstdio>

namespace eng {

namespace {

// A local static is built on first use, so lines can be written even during static initialisation
// elsewhere.
Console::Sink& current_sink() {
    static Console::Sink sink;
    return sink;
}

bool& quiet_flag() {
    static bool quiet = false;
    return quiet;
}

} // namespace

void Console::write(Stream stream, std::string_view line) {
    // The sink comes before the quiet check, so a capture still receives lines in quiet mode.
    if (const Sink& sink = current_sink()) {
        sink(stream, line);
        return;
    }
    if (quiet_flag())
        return;
    std::FILE* f = stream == Stream::OUT ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
}

Console::Sink Console::set_sink(Sink sink) {
    Sink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

void Console::set_quiet(bool quiet) {
    quiet_flag() = quiet;
}

bool Console::is_silent() {
    return quiet_flag() && !current_sink();
}

ConsoleCapture::ConsoleCapture() {
    // The sink holds this object's address. Nested captures must end in reverse order, as each
    // restores the sink it found.
    previous_ = Console::set_sink([this](Console::Stream s, std::string_view line) {
        (s == Console::Stream::OUT ? lines_ : errors_).emplace_back(line);
        all_.emplace_back(line);
    });
}

ConsoleCapture::~ConsoleCapture() {
    Console::set_sink(std::move(previous_));
}

bool ConsoleCapture::contains(std::string_view text) const {
    for (const std::string& l : all_)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

void ConsoleCapture::clear() {
    lines_.clear();
    errors_.clear();
    all_.clear();
}

} // namespace eng
