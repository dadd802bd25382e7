#pragma once

#include "VN/CGRect.h"

// The picture a transition starts from: a still image or a frame set; given a video, it keeps what it
// shows.
class CGRectFrom : public CGRect {
    ENG_CLASS(CGRectFrom, CGRect)
public:
    CGRectFrom() : CGRect("From") {}

    void show_cg(std::shared_ptr<eng::Resource> cg, const std::string& name) override;
};
