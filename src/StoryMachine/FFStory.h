#pragma once

#include "StoryMachine/FFEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A collection of root events by name.
class FFStory {
public:
    // Stored under the event's name; an event of the same name is replaced.
    FFEvent& add_event(std::unique_ptr<FFEvent> event);
    const FFEvent* get_event(std::string_view name) const;
    // As get_event, with "Child event %s not found." when missing.
    const FFEvent* get_child_event(std::string_view name) const;
    // A full path: its first component names a root event, which resolves the rest.
    const FFNode* get_node(std::string_view path) const;
    void init();

    std::vector<std::unique_ptr<FFEvent>> events;
};
