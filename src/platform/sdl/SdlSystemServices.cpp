#include "platform/sdl/SdlSystemServices.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace Platform::Sdl {
namespace {

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

SdlSystemServices::SdlSystemServices(Options options) : options_(std::move(options)) {}

bool SdlSystemServices::SetClipboardText(const std::string& text) {
    // SDL's clipboard lives in the video subsystem; without it the text stays with us.
    if (options_.headless || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (!options_.headless && !warnedClipboard_) {
            Log::Line("Clipboard: no display; the text is kept inside the game");
            warnedClipboard_ = true;
        }
        clipboard_ = text;
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Line(std::string("Clipboard: cannot set the text (") + SDL_GetError() + ")");
        return false;
    }
    clipboard_ = text;
    return true;
}

bool SdlSystemServices::IsWebAddress(const std::string& url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    if (!web || url.size() <= (StartsWithNoCase(url, "https://") ? 8u : 7u)) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool SdlSystemServices::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Line("OpenUrl: refused, not a web address: " + url);
        return false;
    }
    // No shell: the address is one argument, whatever characters it holds.
    std::string program = options_.opener, address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Line("OpenUrl: cannot start " + program + " (" + std::strerror(failed) + ")");
        return false;
    }
    // The handler may take a while to hand over to the browser; reap it without waiting.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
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

std::string SdlSystemServices::MachineId() const {
    for (const std::string& path : options_.machineIdFiles) {
        std::ifstream file(path);
        std::string id;
        if (file >> id && !id.empty()) return id;
    }
    return {};
}

}  // namespace Platform::Sdl
