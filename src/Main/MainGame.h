#pragma once

#include "Main/Screen.h"
#include "engine/core/Signal.h"

#include <memory>

// The map screen: its content is made on the first entry and only detached while another screen shows.
class Map : public Screen {
    ENG_CLASS(Map, Screen)
public:
    static constexpr const char* SCENE_PATH = "res://scenes/map.scene";

    Map() : Screen("Map") {}

    void instance() override;
    void _entering() override;
    void _exited() override;

    bool is_content_attached() const { return content_ && !detached_; }

private:
    void finish_entering();

    // The content while it is detached.
    std::unique_ptr<eng::Node> detached_;
    eng::Connection frame_wait_;
};
