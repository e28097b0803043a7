#pragma once
// Clipboard, web addresses, locale and machine identity: the desktop's services, with SDL's
// clipboard and preferred locales. Headless runs keep the clipboard in memory (there is no video
// to hold it).
#include <string>
#include <vector>

#include "platform/desktop/DesktopServices.h"

namespace Platform::Sdl {

class SdlSystemServices final : public Desktop::DesktopServices {
public:
    struct Options {
        bool headless = false;
        std::string opener = "xdg-open";  // started with the address as its only argument
        std::vector<std::string> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    };
    SdlSystemServices() : SdlSystemServices(Options{}) {}
    explicit SdlSystemServices(Options options);

    bool SetClipboardText(const std::string& text) override;
    // The first of SDL's preferred locales that names a language, as "ll" or "ll_CC".
    std::string PreferredLocale() const override;

private:
    bool headless_;
    bool warnedClipboard_ = false;
};

}  // namespace Platform::Sdl
