#pragma once
// The full-screen card of a rewarded video: a dark backdrop, a card with a pulsing ring, the
// seconds left and a bar that runs down, and a close button. It is drawn over everything and
// sees every press first: none reaches the game's UI or board while it shows.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace Platform {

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
    static Object& Build(Engine& engine, LocalAds& ads);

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
