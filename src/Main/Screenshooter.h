#pragma once

#include "engine/core/Error.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Image;
}

// Writes the picture the window shows into Lantrens/Screenshots on the action "screenshot".
class Screenshooter : public eng::Node {
    ENG_CLASS(Screenshooter, eng::Node)
public:
    // The window's current picture, upright; none when nothing is drawn.
    using Picture = std::function<std::shared_ptr<const eng::Image>()>;

    explicit Screenshooter(Picture picture);

    static std::string get_dir();
    // Writes one screenshot; its path in written (when given). ERR_UNAVAILABLE without a picture.
    eng::Error take(std::string* written = nullptr);
    const std::string& get_last_path() const { return last_path_; }

protected:
    void on_unhandled_input(eng::InputEvent& event) override;

private:
    Picture picture_;
    std::string last_path_;
};
