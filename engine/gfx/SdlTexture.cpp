/*
 * Owns an SDL texture whose handle dangles once its renderer is gone, which is why filter changes
 * and destruction check the token first.
 */
#include "engine/gfx/SdlTexture.h"

#include <SDL.h>

namespace eng {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, bool render_target,
                       std::weak_ptr<void> owner)
    : Texture(width, height, render_target), texture_(texture), owner_(std::move(owner)) {
    // SDL's mode must agree with the LINEAR that get_filter() reports from the start.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

SdlTexture::~SdlTexture() {
    if (!owner_.expired())
        SDL_DestroyTexture(texture_);
}

void SdlTexture::set_filter(Filter filter) {
    Texture::set_filter(filter);
    if (!owner_.expired())
        SDL_SetTextureScaleMode(texture_,
                                filter == Filter::NEAREST ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

} // namespace eng
