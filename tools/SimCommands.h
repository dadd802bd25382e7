#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The work of "lantrens-tool sim ...". Each returns the exit status: 0 success, 1 errors in the input.
// Diagnostics go to stderr as "path:line: message".

// Loads DIR/sim/sim.yaml and every file it includes; reports every fault.
int sim_check(const std::string& content_dir);
// The authors' sandbox: loads the content (DIR, or the built resource root when empty) with its stories
// and runs the commands of SCRIPT (a file, or "-" for standard input), printing what they ask for.
int sim_run(const std::string& content_dir, std::optional<uint64_t> seed, const std::string& store_path,
            const std::string& locale, const std::string& script);
