#include "platform/sdl/QuietAlsa.h"

#include <SDL.h>

namespace Platform::Sdl {
namespace {

// alsa-lib's error handler and the call that sets it (nullptr puts its own back).
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void Ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
#if defined(__linux__)
    // The library SDL's ALSA driver opens by the same name, so the handler is the one it uses.
    library_ = SDL_LoadObject("libasound.so.2");
    if (!library_) {
        SDL_ClearError();
        return;
    }
    setHandler_ = SDL_LoadFunction(library_, "snd_lib_error_set_handler");
    if (setHandler_) reinterpret_cast<SetErrorHandler>(setHandler_)(&Ignore);
    SDL_ClearError();
#endif
}

QuietAlsa::~QuietAlsa() {
    if (setHandler_) reinterpret_cast<SetErrorHandler>(setHandler_)(nullptr);
    if (library_) SDL_UnloadObject(library_);
}

}  // namespace Platform::Sdl
