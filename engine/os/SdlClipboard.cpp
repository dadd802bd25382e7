/*
 * Copies SDL's clipboard text into a string and frees SDL's buffer; no text reads as "", and a
 * failed write is only printed.
 */
#include "engine/os/SdlClipboard.h"

#include "engine/core/Console.h"

#include <SDL.h>

namespace eng {

std::string SdlClipboard::get_text() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void SdlClipboard::set_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Console::printf_error("[Clipboard] the text could not be copied: {}", SDL_GetError());
}

} // namespace eng
