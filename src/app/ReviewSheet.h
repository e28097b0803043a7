#pragma once
// Our stand-in for a store's in-app review sheet: the review service's launch shows it over the
// game (the rate window too), with the game's name, five stars to choose from, "later" and
// "submit". Either button closes it and ends the launch; the game never learns the rating.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

class ReviewSheet : public Platform::ComponentOf<ReviewSheet> {
public:
    static inline Platform::SessionValue<ReviewSheet*> instance;
    // Scene references.
    Platform::Object* UI = nullptr;           // the sheet's root, with its backdrop
    Platform::Object* chosenStars[5] = {};    // each star's lit face, shown up to the choice

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void RemapReferences(const Platform::CopyMap& map) override;

    // The review service's presenter: false when the scene has no sheet.
    static bool Present(std::function<void()> closed);

    void Show(std::function<void()> closed);
    void Choose(int stars);
    void Submit();
    void Later();
    int Stars() const { return stars_; }

private:
    void Close();
    std::function<void()> closed_;
    int stars_ = 0;
};

// Builds the sheet under canvas (call after the rate window, so it is drawn over it).
void ComposeReviewSheet(Platform::Engine& engine, Platform::Object& canvas);

}  // namespace Trelvik::Pindrift
