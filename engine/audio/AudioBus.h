#pragma once

#include <string>

namespace eng {

// One named mixer bus with its gain in decibels. -inf dB (or anything at or below SILENT_DB) is silence.
class AudioBus {
public:
    static constexpr double SILENT_DB = -80.0;

    explicit AudioBus(std::string name) : name_(std::move(name)) {}

    const std::string& get_name() const { return name_; }
    double get_volume_db() const { return volume_db_; }
    void set_volume_db(double db) { volume_db_ = db; }
    // The factor applied to samples: 0 when silent.
    double get_linear_gain() const;
    bool is_silent() const { return volume_db_ <= SILENT_DB; }

private:
    std::string name_;
    double volume_db_ = 0.0;
};

} // namespace eng
