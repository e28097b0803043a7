/*
 * Splits the text at commas and checks each key and value into a copy of the settings, which
 * replaces the caller's only after the last item passes. Keys left out keep their present values,
 * and a repeated key takes its last value.
 */
#include "platform/ads/AdsSettings.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Platform {

namespace {

std::optional<double> Number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "2s" stops early and is refused, as are "inf" and "nan".
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> ParseAdsSettings(std::string_view text, AdsSettings& settings) {
    AdsSettings parsed = settings;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // A trailing comma leaves nothing to read and is accepted; an empty item between two
        // commas is refused as an unknown key.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        // An item without an equals sign is all key and has no value, so a bare "fill" gets fill's
        // range message.
        const auto value = equals == std::string_view::npos ? std::nullopt : Number(item.substr(equals + 1));
        const std::string quoted = "'" + std::string(item) + "'";
        if (key == "fill") {
            if (!value || *value < 0 || *value > 1) return quoted + ": fill is a share from 0 to 1";
            parsed.fill = *value;
        } else if (key == "load") {
            if (!value || *value < 0) return quoted + ": load is a number of seconds from 0";
            parsed.loadSeconds = *value;
        } else if (key == "video") {
            if (!value || *value <= 0) return quoted + ": video is a number of seconds above 0";
            parsed.videoSeconds = *value;
        } else {
            return quoted + " is not fill=SHARE, load=SECONDS or video=SECONDS";
        }
    }
    settings = parsed;
    return std::nullopt;
}

}  // namespace Platform
