#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>

// Stands in for the on-screen message service in the sandbox: it hands every message to a recorder.
class SandboxNotifier : public eng::Node {
    ENG_CLASS(SandboxNotifier, eng::Node)
public:
    std::function<void(const std::string&)> on_message;

    SandboxNotifier() { set_name("Notifier"); }
    static void bind_methods(eng::MethodTable& t) { t.bind("new_message", &SandboxNotifier::new_message); }

    void new_message(const std::string& text) {
        if (on_message)
            on_message(text);
    }
};
