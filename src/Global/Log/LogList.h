#pragma once

#include "engine/core/Variant.h"
#include "engine/ui/CanvasLayer.h"

#include <string>
#include <utility>
#include <vector>

class Log;

namespace eng {
class Button;
class Control;
class Label;
} // namespace eng

// The log page of the debug panel of debug builds, shown and hidden by "open_log" (F2), hidden at
// start: the signal reports the log relays, newest first, each as its index, module, ".signal" and its
// arguments in parentheses, the index and module in the module's colour (LogModuleColor); a row of
// filter toggles, one per module (on when made), shows or hides a module's entries; Clear removes all.
class LogList : public eng::CanvasLayer {
    ENG_CLASS(LogList, eng::CanvasLayer)
public:
    static constexpr int LAYER = 102;

    explicit LogList(Log& log);

    // A report, as the log relays it.
    void add_entry(const std::string& module, const std::string& signal_name, const eng::Array& arguments);
    void clear();
    // The entries' texts from the top (newest first), only those shown.
    std::vector<std::string> get_shown() const;
    eng::Button* get_filter(const std::string& module) const;
    eng::Label* get_entry(size_t from_top) const;

protected:
    void on_enter_tree() override;
    void on_input(eng::InputEvent& event) override;

private:
    void filter(const std::string& module, bool on);

    Log& log_;
    eng::Control* filters_;
    eng::Control* entries_;
    // Each entry with its module.
    std::vector<std::pair<eng::Label*, std::string>> modules_;
    int count_ = 0;
};
