/*
 * Turns a bus's decibel volume into a linear factor, exactly 0 when silent.
 */
#include "engine/audio/AudioBus.h"

#include "engine/audio/AudioServer.h"

namespace eng {

double AudioBus::get_linear_gain() const {
    return is_silent() ? 0.0 : AudioServer::db_to_linear(volume_db_);
}

} // namespace eng
