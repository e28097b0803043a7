/*
 * Builds the scene objects of a rewarded-video card and keeps them in step with the ad service
 * until the card is destroyed. Build lays out the tree, adds the component to its root and hands
 * it pointers to the parts that change, which OnFrame then updates from the time left. Input takes
 * another path: OnCreate registers the card as an input filter, which swallows presses and works
 * the close button itself. The ad service and the components pointed to must stay valid while the
 * card uses them.
 */
#include "platform/ads/VideoCard.h"

#include <cmath>

#include "platform/ads/LocalAds.h"
#include "platform/engine/Engine.h"
#include "platform/locale/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace Platform {

namespace {

// The bar's width at full time: Build gives it to the track and the bar, and OnFrame scales it by
// the time left.
constexpr float kBarWidth = 640;
constexpr float kRingSize = 320;
constexpr float kCaptionWidth = 760;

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

Object& VideoCard::Build(Engine& e, LocalAds& ads, const VideoCardLook& look) {
    Object& root = e.CreateObject("RewardedVideo");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceWidth = 1080;
    canvas.referenceHeight = 1920;
    canvas.match = 0.5f;

    // The anchors span the parent from corner to corner, so a size of zero still covers the whole
    // root.
    UiRect& backdrop = Element(e, "RewardedVideoBackdrop", &root, {0, 0}, {0, 0});
    backdrop.anchorMin = {0, 0};
    backdrop.anchorMax = {1, 1};
    Face(backdrop, Shape::Rect, look.backdrop);

    UiRect& card = Element(e, "RewardedVideoCard", &root, {0, 0}, {860, 1180});
    Face(card, Shape::RoundedRect, look.card).cornerRadius = look.cardCorner;
    UiRect& ring = Element(e, "RewardedVideoRing", &card.GetObject(), {0, 160}, {kRingSize, kRingSize});
    Face(ring, Shape::Ring, look.accent).thickness = 18;
    UiRect& seconds = Element(e, "RewardedVideoCountdown", &card.GetObject(), {0, 160}, {400, 200});
    auto& text = seconds.GetObject().AddComponent<UiText>();
    text.fontSize = 150;
    text.color = look.ink;
    text.language = "en";  // digits only
    if (!look.captionKey.empty()) {
        UiRect& caption = Element(e, "RewardedVideoCaption", &card.GetObject(), {0, -170}, {kCaptionWidth, 140});
        auto& words = caption.GetObject().AddComponent<UiText>();
        words.fontSize = look.captionSize;
        words.color = look.inkSoft;
        words.shrinkToFit = true;
        words.maxLines = 2;
        caption.GetObject().AddComponent<TextLabel>(look.captionKey);
    }
    UiRect& track = Element(e, "RewardedVideoTrack", &card.GetObject(), {0, -340}, {kBarWidth, 24});
    Face(track, Shape::RoundedRect, look.track).cornerRadius = 12;
    UiRect& bar = Element(e, "RewardedVideoBar", &track.GetObject(), {0, 0}, {kBarWidth, 24});
    // Pinned at its left end, the bar keeps that end in place when OnFrame shortens it.
    bar.anchorMin = bar.anchorMax = bar.pivot = {0, 0.5f};
    Face(bar, Shape::RoundedRect, look.accent).cornerRadius = 12;

    UiRect& close = Element(e, kCloseButton, &card.GetObject(), {-90, -90}, {124, 124});
    close.anchorMin = close.anchorMax = {1, 1};
    Face(close, Shape::Circle, look.closeFace);
    // A cross of two bars, as the game's own close buttons draw it.
    for (const float degrees : {45.0f, -45.0f}) {
        UiImage& stroke = Face(Element(e, "RewardedVideoCloseMark", &close.GetObject(), {0, 0}, {56, 9}),
                               Shape::RoundedRect, look.ink);
        stroke.rotation = degrees;
        stroke.cornerRadius = 4.5f;
    }
    auto& button = close.GetObject().AddComponent<UiButton>();
    // The capture is a reference, so ads must outlive the button.
    button.onClick = [&ads] { ads.CloseVideo(); };

    auto& view = root.AddComponent<VideoCard>();
    view.ads_ = &ads;
    view.countdown_ = &text;
    view.bar_ = &bar;
    view.ring_ = &ring;
    view.close_ = &button;
    // Needs the pointers set above; it fills in the seconds, the bar and the ring now instead of
    // at the next frame update.
    view.OnFrame();
    return root;
}

VideoCard::~VideoCard() { Unregister(); }

void VideoCard::Unregister() {
    // OnDestroy and the destructor both come here; the flag keeps the filter from being removed
    // twice.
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
    // ads_ is null until Build sets it, together with the other pointers, and again after
    // OnDestroy.
    if (!ads_) return;
    const double left = ads_->VideoRemaining();
    const double length = ads_->Settings().videoSeconds;
    // Rounds up, so 4.2 s left reads 5; taking off 1e-9 first keeps 5.0000000001 from reading 6.
    countdown_->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left - 1e-9))) : "";
    // With 7.5 s left of 30 the bar is 160 units wide; the test on length avoids a division by
    // zero.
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
    // The press is consumed wherever it lands, so the click has to be made here: remember whether
    // it began on the button and decide at the release.
    if (raw.primaryPressed) {
        pressedClose_ = overClose();
        input.ConsumePress();
    }
    if (raw.primaryReleased && pressedClose_) {
        pressedClose_ = false;
        // Press and release must both be on the button, so sliding off cancels. Click comes last:
        // it runs ads.CloseVideo(), and no member is touched after it.
        if (overClose()) close_->Click();
    }
}

}  // namespace Platform
