#pragma once
// How our rewarded-video provider behaves: its fill rate, load time and video length.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct AdsSettings {
    double fill = 1.0;           // share of loads that get an ad, 0 to 1 (0: none ever loads)
    double loadSeconds = 2.0;    // from the load request to the loaded event
    double videoSeconds = 15.0;  // the video's length
    // Events are raised on a thread of the provider's own, as a network SDK's would be; a platform
    // without threads (the browser) raises them on the frame thread, at the same moment.
    bool ownThread = true;
    bool operator==(const AdsSettings&) const = default;
};

// Reads "fill=0.8,load=2.0,video=15" (any of the keys, in any order) into settings; answers
// what is wrong instead, and then changes nothing.
std::optional<std::string> ParseAdsSettings(std::string_view text, AdsSettings& settings);

}  // namespace Platform
