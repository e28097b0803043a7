#pragma once
// A display that shows nothing but keeps the last frame's draw list: a test sees what the player
// would, where each object was drawn. Text is measured roughly, which layout needs no more. Its
// size is a window's: it changes when asked.
#include <optional>
#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/Object.h"

namespace TestSupport {

class DrawnFrames final : public Platform::Display {
public:
    bool Headless() const override { return false; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    bool Resize(int w, int h) override {
        width = w;
        height = h;
        return true;
    }
    void Poll(Platform::FrameInput&) override {}
    void Present(const Platform::DrawList& list) override {
        last_ = list;
        ++presented;
    }
    bool CaptureScreenshot(const Platform::DrawList&, std::string*) override { return false; }
    Platform::TextMetrics MeasureText(const std::string& text, float fontPixels, const std::string&) override {
        return {0.5f * fontPixels * static_cast<float>(text.size()), fontPixels};
    }

    // The centre of the object's world item in the last frame drawn; none if it was not drawn.
    std::optional<Platform::Vec2> Where(const Platform::Object& object) const {
        for (const Platform::DrawItem& item : last_.world)
            if (item.order == object.CreationOrder()) return item.center;
        return std::nullopt;
    }

    const Platform::DrawList& Last() const { return last_; }

    int presented = 0;  // frames drawn
    int width = 540, height = 960;

private:
    Platform::DrawList last_;
};

}  // namespace TestSupport
