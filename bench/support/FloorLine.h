#pragma once

// The floor's one line of CJK text, drawn the same way by the in-process floor and the floor program.
#include "engine/gfx/DrawList.h"
#include "engine/text/RunTextureCache.h"
#include "engine/text/TextServer.h"
#include "engine/ui/Canvas.h"

inline void draw_floor_line(eng::DrawList& list, eng::RunTextureCache& runs) {
    eng::Canvas canvas(list, &runs, eng::Vector2{0, 0}, {1, 1, 1, 1});
    eng::TextLayout::Params params;
    params.font_size = 48;
    canvas.text(eng::TextServer::get().layout("灯笼在港口的风里轻轻摇晃", params), {100, 100}, {1, 1, 1, 1});
}
