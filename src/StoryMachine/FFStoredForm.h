#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class FFEvent;

// The stored form of a story tree: "LTFF", a version, then the nodes depth first with their stored
// fields (links as paths). Numbers are varints. A string or a carried list is written where it first
// appears (strings NUL-terminated, so a loaded tree's strings are views of the data); a repeat refers
// back to it by how many strings (lists) ago it was written. Reading checks every bound, so damaged
// data gives an error.
class FFStoredForm {
public:
    static constexpr std::string_view MAGIC = "LTFF";
    static constexpr uint32_t VERSION = 2;
    // Nesting of events and of parameter lists that a reader accepts.
    static constexpr int MAX_EVENT_DEPTH = 128;
    static constexpr int MAX_LIST_DEPTH = 16;

    static std::string encode(const FFEvent& root);
    // The tree (not inited), or none with the reason in error.
    static std::unique_ptr<FFEvent> decode(std::string_view data, std::string& error);
    // As above; the tree's strings stay in data, which the tree takes over.
    static std::unique_ptr<FFEvent> decode(std::string&& data, std::string& error);
    static bool has_magic(std::string_view data) { return data.substr(0, MAGIC.size()) == MAGIC; }
};
