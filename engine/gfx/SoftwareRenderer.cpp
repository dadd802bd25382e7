/*
 * Builds a surface, lets an SDL software renderer draw into it, and hands both to one object whose
 * size cannot change afterwards.
 */
#include "engine/gfx/SoftwareRenderer.h"

#include "engine/core/Console.h"

#include <SDL.h>

namespace eng {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Console::printf_error("[Renderer] a software renderer of {}x{} cannot be made", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Console::printf_error("[Renderer] no surface of {}x{}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Console::printf_error("[Renderer] no software renderer: {}", SDL_GetError());
        // No object owns the surface yet, so it is freed here by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, renderer));
}

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer), surface_(surface) {
    // The qualified call stores the size; this class's own override never stores one.
    SdlRenderer::set_output_size({static_cast<double>(surface->w), static_cast<double>(surface->h)});
}

SoftwareRenderer::~SoftwareRenderer() {
    // The SDL renderer draws into the surface, so it must go first; the base destructor's own call
    // then finds nothing to free.
    destroy();
    SDL_FreeSurface(surface_);
}

void SoftwareRenderer::set_output_size(Vector2 size) {
    if (size == get_output_size())
        return;
    Console::printf_error("[Renderer] the software renderer stays {}x{}", surface_->w, surface_->h);
}

} // namespace eng
