#pragma once

#include "StoryMachine/FFArena.h"
#include "StoryMachine/FFLine.h"

#include "engine/core/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FFChoice;

// A block of lines with its child events; the root of every story tree is an FFEvent. The event owns
// its lines and its child events. A root held by a shared_ptr lets FFNodeRef know when it is gone.
class FFEvent : public FFNode, public std::enable_shared_from_this<FFEvent> {
public:
    FFEvent() : FFNode(Kind::EVENT) {}
    ~FFEvent() override;

    void init() override;
    const char* get_class() const override { return "FFEvent"; }
    const FFEvent* get_event() const override { return this; }

    // Header name to its list of values (root only).
    void add_header(const std::string& key, eng::Array value);
    const FFLine* get_line(int num) const;
    FFLine* get_line(int num);
    int get_line_count() const { return static_cast<int>(lines.size()); }
    FFLine& add_line(std::unique_ptr<FFLine> line);
    // Stored under the event's name; an event of the same name is replaced in its place.
    FFEvent& add_child_event(std::unique_ptr<FFEvent> event);
    FFEvent& create_child_event(const std::string& name);
    FFChoice& create_choice(const std::string& name);
    // None, with "Child event %s not found." on the error console, when missing.
    const FFEvent* get_child_event(std::string_view name) const;
    FFEvent* get_child_event(std::string_view name);
    // Resolves a relative path ("4", "Choice0:1", "Choice0/FFCheck2") below this event.
    const FFNode* get_node(std::string_view relative_path) const;
    FFNode* get_node(std::string_view relative_path);
    // Whether path is this event's path (index -1) or that of its line with that index, spelled the
    // way get_node reads it back to that node; known once init has checked the event's own path.
    bool names_line(std::string_view path, int index) const;
    // The event, its lines and every event below with theirs, as init last counted them.
    int get_node_count() const { return node_count_; }
    // The picture names the event can show, each once, in order of first appearance.
    std::vector<std::string> get_cgs() const;

    // The storage the tree's strings borrow (root only); made by the first caller that needs it.
    FFArena& get_arena();

    // Declared first so that it is freed after the nodes.
    std::unique_ptr<FFArena> arena;
    eng::Dictionary headers;
    std::vector<std::unique_ptr<FFLine>> lines;
    // In order of insertion: the parser enters the most recent one.
    std::vector<std::unique_ptr<FFEvent>> events;
    FFString locale;

private:
    const FFEvent* find_child_event(std::string_view name) const;
    void init_tree(bool from_root);
    // Whether the stored path has the plain form "root", "root/A/B" naming this event, checked from
    // the root down: get_node then reads "<path>:<index>" back to the line with that index.
    bool has_plain_path() const;

    bool plain_path_ = false;
    int node_count_ = 0;
};
