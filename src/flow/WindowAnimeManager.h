#pragma once
// Opens and closes a modal screen: its window panel slides in from the start side while the
// screen's full-screen backdrop fades in, and on closing slides out to the other side while the
// backdrop fades out. The screen keeps taps from the board from its opening until its closing
// fade has ended.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Platform {
class Object;
}

namespace Trelvik::Pindrift {

class WindowAnimeManager : public Platform::ComponentOf<WindowAnimeManager> {
public:
    static constexpr Platform::Color kBackdropClosed{0, 0, 0, 0};
    static constexpr Platform::Color kBackdropOpen{1, 0.88f, 0.78f, 0.7f};

    // Scene references.
    Platform::Object* MainUI = nullptr;    // the screen's root, carrying the backdrop image; required
    Platform::Object* WindowUI = nullptr;  // the panel, at rest at anchored x 0; may be absent
    float AnimeDuration = 0.35f;

    void RemapReferences(const Platform::CopyMap& map) override;

    // Opening again while open starts the slide and the fade over.
    void ShowWindowAnime();
    // The root goes inactive when the backdrop's fade has ended.
    void HideWindowAnime();
    // Deactivates the root at once and lets go of the board.
    void HideMainUI();

    // How far off its rest the panel starts and ends, reference units: the reference layout's
    // width, or the canvas's visible width where the screen is wider than that.
    float SlideDistance() const;

private:
    bool closing_ = false;  // a hide has started and neither a show nor its end has come since
};

}  // namespace Trelvik::Pindrift
