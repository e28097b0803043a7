/*
 * Shows a bottom sheet that asks for a star rating and reports its closing through a callback.
 * Present finds the scene's sheet and passes the callback to Show, which clears the rating,
 * activates the root and holds the game's input. The star buttons call Choose, and both Submit and
 * Later end in Close, which undoes the hold and runs the callback. ComposeReviewSheet builds the
 * objects and sets the pointers these methods use, so it has to run before the sheet can be seen.
 */
#include "app/ReviewSheet.h"

#include <string>
#include <tuple>

#include "app/Style.h"
#include "app/UiParts.h"
#include "core/InputTouch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

using Platform::Engine;
using Platform::Object;
using S = R3::strings;

void ReviewSheet::RemapReferences(const Platform::CopyMap& map) {
    map.Remap(UI);
    // The loop variable is a reference to the pointer, so Remap changes the array's own entries
    // and not copies of them.
    for (Object*& star : chosenStars) map.Remap(star);
}

// On false the callback is neither kept nor run, so the caller has to end its launch itself.
bool ReviewSheet::Present(std::function<void()> closed) {
    if (!instance) return false;
    instance->Show(std::move(closed));
    return true;
}

void ReviewSheet::Show(std::function<void()> closed) {
    // A launch the sheet still shows for ends first, so that no request waits for ever.
    if (std::function<void()> earlier = std::move(closed_)) earlier();
    closed_ = std::move(closed);
    // Drops the choice left from an earlier showing; otherwise Submit could log a rating nobody
    // gave this time.
    Choose(0);
    if (UI) UI->SetActive(true);
    // The hold is taken in this sheet's name, and Close releases it with the same pointer.
    InputTouch::BLOCK_INPUT->Hold(this, UI);
}

// Lights the first stars and turns the others off: 3 activates entries 0, 1 and 2 and hides 3 and
// 4, while 0 hides all five. Entries are null until the sheet is composed, so they are checked.
void ReviewSheet::Choose(int stars) {
    stars_ = stars;
    for (int i = 0; i < 5; ++i)
        if (chosenStars[i]) chosenStars[i]->SetActive(i < stars);
}

// Without a choice nothing is logged, but the sheet closes all the same. The rating goes to the
// log and is not passed to the callback.
void ReviewSheet::Submit() {
    if (stars_ > 0) Platform::Log::Line("Review: " + std::to_string(stars_) + " of 5 stars");
    Close();
}

void ReviewSheet::Later() { Close(); }

// Hiding and releasing come before the callback, so if the callback calls Show again, nothing here
// undoes the new showing. The callback is moved to a local first, which leaves closed_ free to
// take the new one while the old one runs.
void ReviewSheet::Close() {
    if (UI) UI->SetActive(false);
    InputTouch::BLOCK_INPUT->Release(this);
    // The launch ends here; what it runs may show another screen.
    if (std::function<void()> closed = std::move(closed_)) closed();
}

namespace {
constexpr float kSheetWidth = 1080;
// Two paddings on either side, matching the list's own padding below.
constexpr float kInner = kSheetWidth - 4 * Style::kPadding;
constexpr float kStar = 130;
constexpr float kGameIcon = 110;
}  // namespace

void ComposeReviewSheet(Engine& e, Object& canvas) {
    Object& managerObject = UiStretched(e, "ReviewSheet", &canvas);
    auto& sheet = managerObject.AddComponent<ReviewSheet>();
    Object& root = ModalRoot(e, "ReviewUI", &managerObject, Style::kDim);

    // A panel along the bottom edge, as a phone's sheets are; its height follows what it holds.
    Object& panel = UiElement(e, "ReviewPanel", &root, {0.5f, 0}, {0, -Style::kWindowCorner}, {kSheetWidth, 0});
    // With the pivot on the bottom edge, the height that fitHeight gives the panel extends upward,
    // and the bottom edge stays where it was placed.
    panel.GetComponent<Platform::UiRect>()->pivot = {0.5f, 0};
    panel.GetComponent<Platform::UiRect>()->followsTextDirection = true;
    auto& face = panel.AddComponent<Platform::UiImage>();
    face.color = Style::kPanel;
    face.cornerRadius = Style::kWindowCorner;
    auto& list = panel.AddComponent<Platform::UiList>();
    list.padding = 2 * Style::kPadding;
    list.spacing = Style::kGap;
    list.fitHeight = true;

    // The game as a store shows it: its mark, then its name.
    Object& game = UiElement(e, "ReviewGame", &panel, {0.5f, 1}, {0, 0}, {kInner, kGameIcon});
    Object& mark = UiElement(e, "ReviewGameMark", &game, {0, 0.5f}, {kGameIcon * 0.5f, 0}, {kGameIcon, kGameIcon});
    auto& markFace = mark.AddComponent<Platform::UiImage>();
    markFace.color = Style::kBoard;
    markFace.cornerRadius = Style::kButtonCorner;
    // Sizes are fractions of the 110 mark: the ring is 77 across and the circle inside it 33.
    for (const auto& [shape, size, color] : {std::tuple{Platform::Shape::Ring, 0.7f, Style::kInkSoft},
                                             std::tuple{Platform::Shape::Circle, 0.3f, Style::kAccent}}) {
        Object& part = UiElement(e, "ReviewGameMarkPart", &mark, {0.5f, 0.5f}, {0, 0},
                                 {kGameIcon * size, kGameIcon * size});
        auto& image = part.AddComponent<Platform::UiImage>();
        image.shape = shape;
        image.color = color;
        image.thickness = 6;
    }
    // The name takes what the mark and one padding leave; its position is the middle of that
    // space, hence the half width.
    const float nameWidth = kInner - kGameIcon - Style::kPadding;
    Label(e, "ReviewGameName", &game, {0, 0.5f}, {kGameIcon + Style::kPadding + nameWidth * 0.5f, 0}, nameWidth,
          Style::kHeading, Style::kInk, S::AppName.Key())
        .alignX = 0;

    Label(e, "ReviewTitle", &panel, {0.5f, 1}, {0, 0}, kInner, Style::kCaption, Style::kInk, S::TitleReview.Key());
    Paragraph(e, "ReviewText", &panel, kInner, Style::kBody, 2, Style::kInkSoft, S::TxtReviewDetail.Key());

    Object& stars = UiElement(e, "ReviewStars", &panel, {0.5f, 1}, {0, 0}, {kInner, kStar});
    for (int i = 0; i < 5; ++i) {
        const std::string name = "ReviewStar" + std::to_string(i + 1);
        auto& star = Button(e, name, &stars, {0.5f, 0.5f}, {(static_cast<float>(i) - 2) * (kStar + Style::kGap), 0},
                            {kStar, kStar}, Style::kPanel, true);
        // The unlit star stays in place and the lit one is drawn over it, so Choose only has to
        // switch the lit one.
        AddIcon(e, name + "Off", star.GetObject(), Icon::Star, {0.5f, 0.5f}, {0, 0}, {kStar, Style::kFace, Style::kPanel});
        sheet.chosenStars[i] = &AddIcon(e, name + "On", star.GetObject(), Icon::Star, {0.5f, 0.5f}, {0, 0},
                                        {kStar, Style::kGold, Style::kPanel});
        // The index is captured by value because the loop variable is gone by the time of a press;
        // star index 0 stands for a rating of 1.
        star.onClick = [&sheet, i] { sheet.Choose(i + 1); };
    }

    Object& buttons = UiElement(e, "ReviewButtons", &panel, {0.5f, 1}, {0, 0}, {kInner, Style::kButtonHeight});
    // Two halves and one gap fill the inner width. With centres at plus and minus (half + gap) /
    // 2, the inner edges lie at plus and minus gap / 2.
    const float half = (kInner - Style::kGap) * 0.5f;
    const struct {
        const char* name;
        const Platform::TextKey& key;
        float x;
        Platform::Color face, ink;
        void (ReviewSheet::*act)();
    } choices[] = {
        {"ReviewLater", S::BtnLater, -(half + Style::kGap) * 0.5f, Style::kFace, Style::kInk, &ReviewSheet::Later},
        {"ReviewSubmit", S::BtnSubmit, (half + Style::kGap) * 0.5f, Style::kAccent, Style::kOnAccent, &ReviewSheet::Submit},
    };
    for (const auto& c : choices) {
        auto& button = Button(e, c.name, &buttons, {0.5f, 0.5f}, {c.x, 0}, {half, Style::kButtonHeight}, c.face);
        Label(e, std::string(c.name) + "Label", &button.GetObject(), {0.5f, 0.5f}, {0, 0}, half - 2 * Style::kPadding,
              Style::kCaption, c.ink, c.key.Key());
        // The member pointer is copied into the handler, since the table of choices ends with this
        // function.
        button.onClick = [&sheet, act = c.act] { (sheet.*act)(); };
        button.cancel = c.act == &ReviewSheet::Later;  // Escape: not now
    }
    // The panel's rounded bottom edge sits below the screen: only its top corners show.
    UiElement(e, "ReviewFoot", &panel, {0.5f, 1}, {0, 0}, {kInner, Style::kWindowCorner});

    sheet.UI = &root;
}

}  // namespace Trelvik::Pindrift
