#include "platform/sdl/SdlSystemServices.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace Platform::Sdl {

SdlSystemServices::SdlSystemServices(Options options)
    : DesktopServices({.opener = std::move(options.opener), .machineIdFiles = std::move(options.machineIdFiles)}),
      headless_(options.headless) {}

bool SdlSystemServices::SetClipboardText(const std::string& text) {
    // SDL's clipboard lives in the video subsystem; without it the text stays with us.
    if (headless_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (!headless_ && !warnedClipboard_) {
            Log::Line("Clipboard: no display; the text is kept inside the game");
            warnedClipboard_ = true;
        }
        return DesktopServices::SetClipboardText(text);
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Line(std::string("Clipboard: cannot set the text (") + SDL_GetError() + ")");
        return false;
    }
    HoldClipboardText(text);
    return true;
}

std::string SdlSystemServices::PreferredLocale() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result;
    // SDL passes "POSIX" on as if it were a language; like "C" it names none.
    for (const SDL_Locale* l = locales; l && l->language; ++l) {
        const std::string language = l->language;
        if (language == "C" || language == "POSIX") continue;
        result = language;
        if (l->country) result += std::string("_") + l->country;
        break;
    }
    SDL_free(locales);
    return result;
}

}  // namespace Platform::Sdl
