/*
 * Keeps root events in a flat vector and finds them by a linear name search; a path lookup peels
 * off the first component and leaves the rest to that event.
 */
#include "StoryMachine/FFStory.h"

#include "engine/core/Console.h"

FFEvent& FFStory::add_event(std::unique_ptr<FFEvent> event) {
    for (auto& e : events) {
        if (e->name == event->name) {
            // The old event is destroyed here, so pointers to it dangle; the new one keeps its
            // position.
            e = std::move(event);
            return *e;
        }
    }
    events.push_back(std::move(event));
    return *events.back();
}

const FFEvent* FFStory::get_event(std::string_view name) const {
    for (const auto& e : events)
        if (e->name == name)
            return e.get();
    return nullptr;
}

const FFEvent* FFStory::get_child_event(std::string_view name) const {
    const FFEvent* e = get_event(name);
    if (e == nullptr)
        eng::Console::printf_error("Child event {} not found.", name);
    return e;
}

const FFNode* FFStory::get_node(std::string_view path) const {
    // For "a/b:c" the cut is 1: "a" names the root event, which then resolves "b:c".
    size_t cut = path.find_first_of("/:");
    const FFEvent* event = get_child_event(path.substr(0, cut));
    if (event == nullptr)
        return nullptr;
    return cut == std::string_view::npos ? event : event->get_node(path.substr(cut + 1));
}

void FFStory::init() {
    for (auto& e : events)
        e->init();
}
