#pragma once
// The localisation service: keyed texts of the current language, plain and formatted lookups.
// For now it serves one built-in English table; the full service with every language replaces
// the table, not this interface.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class Localization {
public:
    static Localization& Current();

    // The text of key in the current language; nothing when it has none.
    std::optional<std::string> Lookup(const std::string& key) const;
    // The text with "{0}", "{1}", ... replaced by the arguments ("{{" and "}}" stand for single
    // braces); nothing when the key has no text or its text is empty.
    std::optional<std::string> FormattedLookup(const std::string& key, const std::vector<std::string>& args) const;

    void SetText(const std::string& key, std::string text) { texts_[key] = std::move(text); }

private:
    Localization();
    std::map<std::string, std::string> texts_;
};

}  // namespace Platform
