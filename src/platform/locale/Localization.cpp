#include "platform/locale/Localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Platform {

Localization::Localization() { texts_["TxtLevelNum"] = "Level {0}"; }

Localization& Localization::Current() {
    static Localization service;
    return service;
}

std::optional<std::string> Localization::Lookup(const std::string& key) const {
    auto it = texts_.find(key);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Localization::FormattedLookup(const std::string& key,
                                                         const std::vector<std::string>& args) const {
    const std::optional<std::string> text = Lookup(key);
    if (!text || text->empty()) return std::nullopt;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& a : args) store.push_back(a);
    try {
        return fmt::vformat(*text, store);
    } catch (const fmt::format_error& e) {
        Log::Line("text " + key + " cannot be formatted: " + e.what());
        return std::nullopt;
    }
}

}  // namespace Platform
