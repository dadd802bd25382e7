/*
 * Passes the confirmed name to the story if one was given.
 */
#include "MainGame/Tools/ChangeMCNamePopup.h"

#include "StoryMachine/Story.h"

void ChangeMCNamePopup::apply(const std::string& text) {
    if (story_)
        story_->set_mc_name(text);
}
