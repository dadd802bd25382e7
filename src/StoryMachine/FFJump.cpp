/*
 * Finds the jump's target through the root; null when the path is empty or names nothing.
 */
#include "StoryMachine/FFJump.h"

void FFJump::init() {
    FFLine::init();
    jump = resolve(jump_path);
}
