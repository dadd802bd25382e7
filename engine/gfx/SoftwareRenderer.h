#pragma once

#include "engine/gfx/SdlRenderer.h"

#include <memory>

struct SDL_Surface;

namespace eng {

// SDL's software renderer drawing into a picture in memory: pixel tests need no window and no GPU.
// Its output size is fixed when it is made.
class SoftwareRenderer : public SdlRenderer {
public:
    // nullptr and a console line when the surface or the renderer cannot be made.
    static std::unique_ptr<SoftwareRenderer> create(int width, int height);
    ~SoftwareRenderer() override;

    std::string_view get_name() const override { return "software"; }
    // Only the size it was made with.
    void set_output_size(Vector2 size) override;

private:
    SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface_;
};

} // namespace eng
