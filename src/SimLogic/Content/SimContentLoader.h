#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SimLogic/SimGame/Sim.h"

// Reads the simulation tree from its YAML content (content/sim/sim.yaml and the files it includes):
// the settings of the root's fixed children, and every sim node below the managers. The tree is built
// outside any scene tree; the caller adds it to one, where the nodes become ready. Every fault is
// collected as "file:line: message"; a content with any fault gives no tree.
class SimContentLoader {
public:
    struct Diagnostic {
        std::string file;
        int line = 0;
        std::string message;
        // "file:line: message".
        std::string text() const;
    };
    struct Result {
        std::unique_ptr<Sim> sim;
        std::vector<Diagnostic> diagnostics;
        bool ok() const { return sim != nullptr; }
    };

    static constexpr const char* SIM_DIR = "sim";
    static constexpr const char* SIM_FILE = "sim.yaml";
    // Deeper nesting of children or of values is refused, so hostile files cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 64;
    // Bounds of one load, all included files together, so a hostile content cannot exhaust memory;
    // a city of 5,000 events holds about 70,000 values.
    static constexpr size_t MAX_CONTENT_BYTES = size_t(16) << 20;
    static constexpr size_t MAX_VALUES = 150'000;

    // content_root/sim/sim.yaml; includes may name any file inside content_root.
    static Result load_content(const std::string& content_root);
    // One file; includes are resolved relative to it and must stay inside content_root.
    static Result load_file(const std::string& file, const std::string& content_root);
    // YAML text named `name` in diagnostics; includes are refused (there is no folder to read from).
    static Result load_text(std::string_view yaml, const std::string& name);
    // Every diagnostic, one a line.
    static std::string report(const std::vector<Diagnostic>& diagnostics);
};
