#pragma once
// A text key as a value: it holds the key and converts to the key's text in the current language
// (an empty text when it has none). The game's generated key table is made of these.
#include <string>
#include <string_view>

#include "platform/locale/Localization.h"

namespace Platform {

class TextKey {
public:
    explicit constexpr TextKey(const char* key) : key_(key) {}

    constexpr std::string_view Key() const { return key_; }
    std::string Text() const { return Localization::Current().Lookup(key_).value_or(""); }
    operator std::string() const { return Text(); }  // NOLINT: the conversion is the point

private:
    const char* key_;
};

}  // namespace Platform
