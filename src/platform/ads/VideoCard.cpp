#include "platform/ads/VideoCard.h"

#include <cmath>

#include "platform/ads/LocalAds.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace Platform {

namespace {

constexpr float kBarWidth = 640;
constexpr float kRingSize = 320;

UiRect& Element(Engine& e, const char* name, Object* parent, Vec2 position, Vec2 size) {
    auto& r = e.CreateObject(name, parent).AddComponent<UiRect>();
    r.anchoredPosition = position;
    r.size = size;
    return r;
}

UiImage& Face(UiRect& rect, Shape shape, Color color) {
    auto& image = rect.GetObject().AddComponent<UiImage>();
    image.shape = shape;
    image.color = color;
    return image;
}

}  // namespace

Object& VideoCard::Build(Engine& e, LocalAds& ads) {
    Object& root = e.CreateObject("RewardedVideo");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceWidth = 1080;
    canvas.referenceHeight = 1920;
    canvas.match = 0.5f;

    UiRect& backdrop = Element(e, "RewardedVideoBackdrop", &root, {0, 0}, {0, 0});
    backdrop.anchorMin = {0, 0};
    backdrop.anchorMax = {1, 1};
    Face(backdrop, Shape::Rect, {0.02f, 0.02f, 0.04f, 0.96f});

    UiRect& card = Element(e, "RewardedVideoCard", &root, {0, 0}, {860, 1180});
    Face(card, Shape::RoundedRect, {0.13f, 0.15f, 0.2f, 1}).cornerRadius = 48;
    UiRect& ring = Element(e, "RewardedVideoRing", &card.GetObject(), {0, 120}, {kRingSize, kRingSize});
    Face(ring, Shape::Ring, {0.18f, 0.77f, 0.63f, 1}).thickness = 18;
    UiRect& seconds = Element(e, "RewardedVideoCountdown", &card.GetObject(), {0, 120}, {400, 200});
    auto& text = seconds.GetObject().AddComponent<UiText>();
    text.fontSize = 150;
    text.color = {0.95f, 0.96f, 0.97f, 1};
    text.language = "en";  // digits only
    UiRect& track = Element(e, "RewardedVideoTrack", &card.GetObject(), {0, -300}, {kBarWidth, 24});
    Face(track, Shape::RoundedRect, {1, 1, 1, 0.15f}).cornerRadius = 12;
    UiRect& bar = Element(e, "RewardedVideoBar", &track.GetObject(), {0, 0}, {kBarWidth, 24});
    bar.anchorMin = bar.anchorMax = bar.pivot = {0, 0.5f};
    Face(bar, Shape::RoundedRect, {0.18f, 0.77f, 0.63f, 1}).cornerRadius = 12;

    UiRect& close = Element(e, kCloseButton, &card.GetObject(), {-80, -80}, {110, 110});
    close.anchorMin = close.anchorMax = {1, 1};
    Face(close, Shape::Circle, {1, 1, 1, 0.2f});
    auto& cross = Element(e, "RewardedVideoCloseLabel", &close.GetObject(), {0, 4}, {110, 110})
                      .GetObject()
                      .AddComponent<UiText>();
    cross.text = "\xC3\x97";  // the multiplication sign, a close mark in every language
    cross.fontSize = 80;
    cross.color = {0.95f, 0.96f, 0.97f, 1};
    cross.language = "en";
    auto& button = close.GetObject().AddComponent<UiButton>();
    button.onClick = [&ads] { ads.CloseVideo(); };

    auto& view = root.AddComponent<VideoCard>();
    view.ads_ = &ads;
    view.countdown_ = &text;
    view.bar_ = &bar;
    view.ring_ = &ring;
    view.close_ = &button;
    view.OnFrame();
    return root;
}

VideoCard::~VideoCard() { Unregister(); }

void VideoCard::Unregister() {
    if (registered_) GetEngine().RemoveInputFilter(this);
    registered_ = false;
}

void VideoCard::OnCreate() {
    GetEngine().AddInputFilter(this, /*first=*/true);
    registered_ = true;
}

void VideoCard::OnDestroy() {
    Unregister();
    if (ads_) ads_->CardGone();
    ads_ = nullptr;
}

void VideoCard::OnFrame() {
    if (!ads_) return;
    const double left = ads_->VideoRemaining();
    const double length = ads_->Settings().videoSeconds;
    countdown_->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left - 1e-9))) : "";
    bar_->size.x = length > 0 ? static_cast<float>(kBarWidth * left / length) : 0;
    // The ring breathes on real time: the game's clock stands still behind the card.
    const float pulse = 1 + 0.06f * static_cast<float>(std::sin(GetEngine().GetTime().unscaledTime * 4));
    ring_->size = {kRingSize * pulse, kRingSize * pulse};
}

void VideoCard::FilterInput(Input& input) {
    if (!IsActive()) return;
    const FrameInput& raw = input.Raw();
    const auto overClose = [&] {
        const auto* rect = close_->GetObject().GetComponent<UiRect>();
        return rect && rect->GetScreenRect().Contains(raw.pointer);
    };
    if (raw.primaryPressed) {
        pressedClose_ = overClose();
        input.ConsumePress();
    }
    if (raw.primaryReleased && pressedClose_) {
        pressedClose_ = false;
        if (overClose()) close_->Click();
    }
}

}  // namespace Platform
