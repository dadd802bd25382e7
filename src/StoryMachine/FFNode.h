#pragma once

#include "StoryMachine/FFString.h"

#include <cstdint>
#include <string>
#include <string_view>

class FFEvent;

// Base of every story node: its identity in the tree, its source line and its walk links. The stored
// fields travel with the tree; the links are rebuilt from the paths by init().
class FFNode {
public:
    // Cheap dispatch on the kind without a virtual call or a cast.
    enum class Kind : uint8_t {
        EVENT,
        CG,
        CHECK,
        CHOICE,
        CHOICE_ITEM,
        COMMAND,
        DIALOG,
        JUMP_BACK,
        JUMP,
        PAUSE,
        END
    };

    explicit FFNode(Kind kind) : kind_(kind) {}
    virtual ~FFNode() = default;
    // Nodes made while an FFArena::Scope is open live in that arena (no allocation and no free per
    // node); others come from the heap. Either way they are owned and deleted as usual.
    static void* operator new(size_t size);
    static void operator delete(void* node);
    FFNode(const FFNode&) = delete;
    FFNode& operator=(const FFNode&) = delete;

    Kind kind() const { return kind_; }
    bool is_line() const { return kind_ != Kind::EVENT; }

    // Asks for a node's memory ahead of a walk over a large tree, which otherwise waits on every node.
    static void prefetch(const FFNode* node) {
        const char* p = reinterpret_cast<const char*>(node);
        for (size_t offset = 0; offset < PREFETCH_BYTES; offset += 64)
            __builtin_prefetch(p + offset);
    }

    // Resolves last, next and from_choice from the stored paths; may run any number of times.
    virtual void init();
    virtual const char* get_class() const = 0;
    // The short text for console messages.
    virtual std::string to_string() const;
    virtual bool should_play_queued_transition() const { return false; }
    // The same answer in both directions for every kind.
    virtual bool should_pause(bool reverse) const;
    // The event that holds the node (an event answers itself).
    virtual const FFEvent* get_event() const { return nullptr; }
    // The index in the holding event's lines; -1 for events and choice items.
    virtual int get_line_num() const { return -1; }

    // The path without the root's name: "" for the root, "4" for a root line, "Choice0:1" below.
    std::string get_path_without_root() const { return std::string(path_without_root(path)); }
    static std::string_view path_without_root(std::string_view path);

    // Stored fields.
    FFString name;
    FFString path;
    FFString last_path;
    FFString next_path;
    FFString from_choice_path;

    // Runtime fields, rebuilt by init(). A tree is read-only while it is walked.
    const FFNode* last = nullptr;
    const FFNode* next = nullptr;
    const FFNode* from_choice = nullptr;
    const FFEvent* root = nullptr;
    const FFNode* parent = nullptr;

    // The small fields sit together (stored, then runtime), so a node wastes no padding.
    int src_ln = 0;
    bool is_jump_after_choice = false;
    bool inited = false;

protected:
    // Resolves a stored path against the root; none for an empty path.
    const FFNode* resolve(std::string_view stored_path) const;
    // As resolve, for a path that nearly always names the line of holder with that index (or holder
    // itself for -1): when it spells that line's path out, the line is what resolve would find.
    const FFNode* resolve_near(std::string_view stored_path, const FFEvent* holder, int index) const;

private:
    // The size of the larger kinds of line.
    static constexpr size_t PREFETCH_BYTES = 256;

    Kind kind_;
};
