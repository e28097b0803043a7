// The entry point of the SDL backends when they are built as a module that the app loads only
// for runs that need a window, sound or off-screen drawing.
#include "platform/sdl/SdlBackends.h"

namespace {

std::unique_ptr<Platform::Display> Display(bool headless, int width, int height,
                                           const Platform::WindowPlacement* restore, std::string* error) {
    return Platform::Sdl::CreateDisplay(headless, width, height, error, "Pindrift",
                                        restore ? std::optional(*restore) : std::nullopt);
}
std::unique_ptr<Platform::SoundDevice> Sound() { return Platform::Sdl::CreateSoundDevice(false); }
std::unique_ptr<Platform::SystemServices> Services() { return Platform::Sdl::CreateSystemServices(false); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const Platform::BackendTable* PindriftBackends() {
    static const Platform::BackendTable table{&Display, &Platform::Sdl::PlacementOf, &Sound, &Services};
    return &table;
}
