#pragma once

#include "Global/ScreenContext.h"
#include "engine/core/Node.h"

#include <functional>
#include <map>
#include <string>

// The map's day-period state machine: on every passing of time (and every refresh of it) it travels to
// the state named like the period (Forenoon, Afternoon, Evening, Night), whose entry plays what the
// state animates. The scene that holds it adds the states.
class TimeTree : public eng::Node {
    ENG_CLASS(TimeTree, eng::Node)
public:
    explicit TimeTree(const ScreenContext& context);
    static void bind_methods(eng::MethodTable& t);

    void update_with_time(int64_t periods_passed);

    void add_state(const std::string& name, std::function<void()> entered);
    // Enters the state unless it is the current one; false for a state it lacks.
    bool travel(const std::string& name);
    const std::string& get_current_node() const { return current_; }
    // The state of the clock's period now.
    std::string state_of_now() const;

private:
    ScreenContext context_;
    std::map<std::string, std::function<void()>, std::less<>> states_;
    std::string current_;
};
