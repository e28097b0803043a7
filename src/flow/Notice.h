#pragma once
// A short line over every screen for a moment (where a screenshot went): it shows at once, stays
// a few seconds and fades; a newer line takes its place. It runs in real time, so a paused game
// still clears it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class UiImage;
class UiText;
}

namespace Trelvik::Pindrift {

class Notice : public Platform::ComponentOf<Notice> {
public:
    static inline Platform::SessionValue<Notice*> Instance;
    // Scene: the label on its face; the face's object (not this one's) is hidden until a line is
    // shown.
    Platform::UiText* text = nullptr;
    Platform::UiImage* face = nullptr;

    static constexpr float kSeconds = 3;

    void OnCreate() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override {
        map.Remap(text);
        map.Remap(face);
    }

    void Show(std::string line);

private:
    float faceAlpha_ = 0;  // the face's own alpha, which the fade changes
};

}  // namespace Trelvik::Pindrift
