#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// Runs a shell command line built by the test itself and gives its exit status and standard output.
struct ToolResult {
    int status = -1;
    std::string out;
};

inline ToolResult run_tool(const std::string& command_line) {
    ToolResult r;
    FILE* pipe = popen(command_line.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}
