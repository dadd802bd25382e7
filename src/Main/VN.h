#pragma once

#include "Main/Screen.h"

// The visual-novel screen: its content stays once made; entering opens it and leaving closes it.
class VN : public Screen {
    ENG_CLASS(VN, Screen)
public:
    static constexpr const char* SCENE_PATH = "res://scenes/vn.scene";

    VN() : Screen("VN") {}

    void instance() override;
    void _entering() override;
    void _exited() override;
};
