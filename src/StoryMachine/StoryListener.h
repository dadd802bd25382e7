#pragma once

#include "StoryMachine/StoryNodeListener.h"

#include <type_traits>

// The base of a story listener class: it overrides the steps it answers, and only those are called.
//   class Textbox : public eng::Node, public StoryListener<Textbox> {
//   public:
//       void dialog(const Speaker& speaker, const std::string& name, const std::string& message) override;
//   };
// A class derived from a listener class names that class as the base, so that the steps it adds count:
//   class Narrator : public StoryListener<Narrator, Textbox> { ... };
// The overrides must be public, so that the steps can be read off the class.
template <class Self, class Base = StoryNodeListener>
class StoryListener : public Base {
public:
    using Base::Base;

    // Folded at compile time; the body is instantiated where the class is complete.
    uint8_t get_story_steps() const override { return steps(); }

private:
    using L = StoryNodeListener;

    // A method the class does not declare is found in StoryNodeListener, with that class in its type.
    template <class Found, class Default>
    static constexpr uint8_t step(Found, Default, uint8_t bit) {
        return std::is_same_v<Found, Default> ? 0 : bit;
    }

    static constexpr uint8_t steps() {
        return step(&Self::set_cg, &L::set_cg, L::SET_CG) |
               step(&Self::set_music, &L::set_music, L::SET_MUSIC) |
               step(&Self::set_sounds, &L::set_sounds, L::SET_SOUNDS) |
               step(&Self::update_video_pool, &L::update_video_pool, L::UPDATE_VIDEO_POOL) |
               step(&Self::queue_transition, &L::queue_transition, L::QUEUE_TRANSITION) |
               step(&Self::dialog, &L::dialog, L::DIALOG) | step(&Self::choice, &L::choice, L::CHOICE) |
               step(&Self::excute_story_node, &L::excute_story_node, L::EXCUTE_STORY_NODE);
    }
};
