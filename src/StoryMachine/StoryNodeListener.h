#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FFNode;
class Speaker;

// What a member of the group "story_node_listener" is handed for every node the runner executes, in
// this order (a member answers what it overrides; derive from StoryListener<Self>, which tells the
// runner which steps those are, so the others are never called):
//   set_cg, set_music, set_sounds, update_video_pool   every line, with its carried state
//   queue_transition                                    picture lines
//   dialog                                              dialog lines
//   choice                                              menus
//   the command's function, by name (bind_methods)      commands, one argument per parameter
//   excute_story_node                                   every node
// The arguments live for the call only. A node to keep beyond it is kept as an FFNodeRef.
class StoryNodeListener {
public:
    enum Step : uint8_t {
        SET_CG = 1 << 0,
        SET_MUSIC = 1 << 1,
        SET_SOUNDS = 1 << 2,
        UPDATE_VIDEO_POOL = 1 << 3,
        QUEUE_TRANSITION = 1 << 4,
        DIALOG = 1 << 5,
        CHOICE = 1 << 6,
        EXCUTE_STORY_NODE = 1 << 7,
    };
    static constexpr uint8_t LINE_STEPS = SET_CG | SET_MUSIC | SET_SOUNDS | UPDATE_VIDEO_POOL;

    virtual ~StoryNodeListener() = default;

    // The steps the member answers, as a set of Step bits.
    virtual uint8_t get_story_steps() const = 0;

    // The picture on screen while the line runs ("" keeps the one shown).
    virtual void set_cg(std::string_view) {}
    // The song that should play ("" for none).
    virtual void set_music(std::string_view) {}
    virtual void set_sounds(const std::vector<std::string>&) {}
    virtual void update_video_pool(const std::vector<std::string>&) {}
    // From the picture shown to the line's picture; "" for the default transition.
    virtual void queue_transition(std::string_view, std::string_view, std::string_view) {}
    // The speaker record, the name to show (the record's get_name in the runner's language) and the
    // message with its names filled in.
    virtual void dialog(const Speaker&, const std::string&, const std::string&) {}
    // The options' messages, not formatted.
    virtual void choice(const std::vector<std::string>&) {}
    // obverse: true when walking forward.
    virtual void excute_story_node(const FFNode&, bool) {}
};
