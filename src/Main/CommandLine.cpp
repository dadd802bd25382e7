/*
 * Turns the argument list into the fields of CommandLine in one pass from left to right: switches
 * set a flag, the other options take the argument after them and check it before storing it. The
 * first bad option ends the pass with its reason in error, and fields set before it keep their
 * values. Rules that join several options are tested after the loop, so options may come in any
 * order.
 */
#include "Main/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace {

// Both sides of the first x must be non-empty, at most six digits and above zero: 1600x900 gives
// {1600, 900}, while 0x900, x900 and 1x2x3 are refused and leave out untouched.
bool parse_size(std::string_view text, eng::Vector2& out) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos || x == 0 || x + 1 >= text.size())
        return false;
    // An empty string would pass this test and make std::stod throw, which is why a missing side
    // is turned away before the call.
    auto number = [](std::string_view s, double& v) {
        if (s.size() > 6 || s.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        v = std::stod(std::string(s));
        return v > 0;
    };
    double w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h))
        return false;
    out = eng::Vector2{w, h};
    return true;
}

} // namespace

bool CommandLine::parse(const std::vector<std::string_view>& args, std::string& error) {
    auto refuse = [&error](std::string why) {
        error = std::move(why);
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Moves i on to the option's value, so the loop does not read it as an option; false when
        // the option is the last argument.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            // Help wins at once: later arguments are not read and the rules after the loop are not
            // applied.
            help = true;
            return true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--ui-gallery") {
            gallery = true;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty())
                return refuse("--screenshot needs a file");
            screenshot = std::string(v);
        } else if (a == "--quit-after") {
            char* end = nullptr;
            const std::string text = value(v) ? std::string(v) : std::string();
            const double seconds = std::strtod(text.c_str(), &end);
            // The range is tested negated so that nan, which strtod accepts, is refused too; *end
            // catches trailing text as in 5s.
            if (text.empty() || *end != '\0' || !(seconds >= 0 && seconds <= 3600))
                return refuse("--quit-after needs a number of seconds from 0 to 3600");
            quit_seconds = seconds;
        } else if (a == "--resource-root") {
            if (!value(v) || v.empty())
                return refuse("--resource-root needs a folder");
            options.resource_root = std::string(v);
        } else if (a == "--windowed" || a == "--screen") {
            eng::Vector2 size;
            if (!value(v) || !parse_size(v, size))
                return refuse(std::string(a) + " needs a size WxH, e.g. 1600x900");
            (a == "--screen" ? options.screen_size : options.window_size.emplace()) = size;
        } else if (a == "--seed") {
            uint64_t seed = 0;
            const bool read = value(v) && !v.empty();
            // For an unsigned number from_chars takes no sign or leading space, so -1 fails; 12a
            // stops at the a and fails on end, and a number past the limit sets ec.
            const auto [end, ec] = read ? std::from_chars(v.data(), v.data() + v.size(), seed)
                                        : std::from_chars_result{v.data(), std::errc::invalid_argument};
            if (!read || ec != std::errc() || end != v.data() + v.size())
                return refuse("--seed needs a whole number from 0 to 18446744073709551615");
            options.seed = seed;
        } else if (a == "--custom-event") {
            if (!value(v) || v.empty())
                return refuse("--custom-event needs a specifier file");
            options.custom_event = std::string(v);
        } else if (a == "--scenario") {
            if (!value(v) || v.empty())
                return refuse("--scenario needs a file");
            scenario = std::string(v);
        } else {
            return refuse("unknown option " + std::string(a));
        }
    }
    // quit_seconds is tested for presence, not value, so --quit-after 0 satisfies this.
    if (!screenshot.empty() && !quit_seconds)
        return refuse("--screenshot needs --quit-after SECONDS");
    if (gallery && (headless || !scenario.empty()))
        return refuse("--ui-gallery runs alone, in the window");
    // Without a window nothing would ever end the run but a scenario.
    if (headless && scenario.empty())
        return refuse("--headless needs --scenario FILE: the steps to play without a window");
    return true;
}
