/*
 * Finds a backend module among candidate paths, loads it and returns the table its entry point
 * gives. Candidates are tried in order, and a failure adds its reason to a list and moves on to
 * the next. A static map remembers the loaded tables by path, and one mutex guards both the map
 * and the loading.
 */
#include "platform/desktop/BackendModule.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <system_error>

namespace Platform::Desktop {

const BackendTable* LoadBackendModule(const std::vector<std::filesystem::path>& candidates, std::string* error) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, const BackendTable*> loaded;
    std::lock_guard<std::mutex> lock(mutex);
    std::string why;
    for (const std::filesystem::path& path : candidates) {
        if (auto it = loaded.find(path); it != loaded.end()) return it->second;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            why += (why.empty() ? "no " : ", no ") + path.string();
            continue;
        }
        // Never closed: what the module made may live until the process ends.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves the module's undefined symbols at load, so one that cannot be linked
        // fails here, not at a later call.
        if (!module) {
            why += (why.empty() ? "" : "; ") + std::string(::dlerror());
            continue;
        }
        using Entry = const BackendTable* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(module, kBackendEntry));
        const BackendTable* table = entry ? entry() : nullptr;
        if (!table) {
            why += (why.empty() ? "" : "; ") + path.string() + " has no " + kBackendEntry;
            continue;
        }
        loaded.emplace(path, table);
        return table;
    }
    // Written on failure only; an empty candidate list gets its own words.
    if (error) *error = why.empty() ? "no module to look for" : why;
    return nullptr;
}

}  // namespace Platform::Desktop
