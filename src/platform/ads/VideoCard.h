#pragma once
// The full-screen card of a rewarded video: a dark backdrop, a card with a pulsing ring, the
// seconds left, a caption and a bar that runs down, and a close button. It is drawn over
// everything and sees every press first: none reaches the game's UI or board while it shows.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Platform {

// How the card looks, in the reference units of a 1080 x 1920 canvas; the game gives its own.
struct VideoCardLook {
    Color backdrop{0.02f, 0.02f, 0.04f, 0.96f};
    Color card{0.13f, 0.15f, 0.2f, 1};
    Color accent{0.18f, 0.77f, 0.63f, 1};  // the ring and the bar
    Color ink{0.95f, 0.96f, 0.97f, 1};     // the seconds, the close mark
    Color inkSoft{0.95f, 0.96f, 0.97f, 0.72f};
    Color track{1, 1, 1, 0.15f};
    Color closeFace{1, 1, 1, 0.2f};
    float cardCorner = 48;
    float captionSize = 42;
    std::string captionKey;  // a text key, shown under the seconds; empty: no caption
};

class Engine;
class LocalAds;
class Object;
class UiButton;
class UiRect;
class UiText;

class VideoCard : public ComponentOf<VideoCard>, public InputFilter {
public:
    static constexpr const char* kCloseButton = "RewardedVideoClose";

    // Builds the card's objects at the top of the scene.
    static Object& Build(Engine& engine, LocalAds& ads, const VideoCardLook& look);

    VideoCard() = default;
    VideoCard(const VideoCard& other) : ComponentOf<VideoCard>(other), InputFilter() {}
    ~VideoCard() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void FilterInput(Input& input) override;

private:
    void Unregister();

    LocalAds* ads_ = nullptr;
    UiText* countdown_ = nullptr;
    UiRect* bar_ = nullptr;
    UiRect* ring_ = nullptr;
    UiButton* close_ = nullptr;
    bool registered_ = false;
    bool pressedClose_ = false;
};

}  // namespace Platform
