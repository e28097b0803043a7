// The keys' focus: Tab order and its wrap, the arrows' nearest button, pressing, and the ring.
#include "platform/ui/UiFocus.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace Platform;

// A canvas at scale 0.5 with a panel laid out like the settings window (positions from the
// canvas's centre, reference units):
//   Close                     a small round button at the top right
//   Wide1, Wide2              full-width rows under it
//   A  B  C                   a row of three at the bottom
// and, under the panel, buttons that cannot take the focus: hidden, without an action, disabled.
struct Focus : ::testing::Test {
    Engine engine{EngineConfig{540, 960, 1}, nullptr, nullptr};
    Object* panel = nullptr;
    Object* other = nullptr;
    // The element that the focus is asked to work in. Tests change it to act out another window
    // opening on top, or none at all.
    Object* front = nullptr;
    UiFocus* focus = nullptr;
    std::vector<std::string> clicked;
    std::map<std::string, UiButton*> buttons;  // hidden ones too, which look-ups do not see

    // Makes a button with a rounded face and an action that records its name, so the tests can see
    // which one was clicked. It is also kept by name, so that tests can change it later.
    UiButton& Add(Engine& e, Object& parent, const std::string& name, Vec2 at, Vec2 size, Shape shape) {
        Object& o = e.CreateObject(name, &parent);
        auto& r = o.AddComponent<UiRect>();
        r.anchoredPosition = at;
        r.size = size;
        auto& face = o.AddComponent<UiImage>();
        face.shape = shape;
        face.cornerRadius = 30;
        auto& b = o.AddComponent<UiButton>();
        b.onClick = [this, name] { clicked.push_back(name); };
        buttons[name] = &b;
        return b;
    }
    void SetUp() override {
        engine.LoadScene([&](Engine& e) {
            Object& root = e.CreateObject("Canvas");
            root.AddComponent<Canvas>();
            panel = &e.CreateObject("Panel", &root);
            // Stretched over the whole canvas, so that positions in the panel are measured from
            // the canvas's centre.
            panel->AddComponent<UiRect>().anchorMax = {1, 1};
            panel->GetComponent<UiRect>()->anchorMin = {0, 0};
            Add(e, *panel, "Close", {400, 300}, {120, 120}, Shape::Circle);
            Add(e, *panel, "Wide1", {0, 170}, {900, 110}, Shape::RoundedRect);
            Add(e, *panel, "Wide2", {0, 40}, {900, 110}, Shape::RoundedRect);
            Add(e, *panel, "A", {-310, -140}, {280, 110}, Shape::RoundedRect);
            Add(e, *panel, "B", {0, -140}, {280, 110}, Shape::RoundedRect);
            Add(e, *panel, "C", {310, -140}, {280, 110}, Shape::RoundedRect);
            // These three are each shut out for a different reason. If one were let in, the Tab
            // order and the wrap would show it.
            Add(e, *panel, "Hidden", {0, -400}, {280, 110}, Shape::RoundedRect).GetObject().SetActive(false);
            Add(e, *panel, "NoAction", {0, -500}, {280, 110}, Shape::RoundedRect).onClick = nullptr;
            Add(e, *panel, "Disabled", {0, -600}, {280, 110}, Shape::RoundedRect).interactable = false;
            other = &e.CreateObject("Other", &root);
            Add(e, *other, "Elsewhere", {0, 600}, {280, 110}, Shape::Rect);
            focus = &root.AddComponent<UiFocus>();
        });
        front = panel;
        // Read through the member each time, so a test can switch the front element by assigning
        // to it.
        focus->front = [this] { return front; };
        focus->width = 8;
        focus->gap = 6;
    }
    // Gives an empty string when nothing is focused, so a check can compare names without a null
    // test.
    std::string Focused() const {
        const UiButton* b = focus->Focused();
        return b ? b->GetObject().name : "";
    }
    // Clears first, so the steps start from the first button whatever was focused before. Nine
    // steps are more than the six reachable buttons, and the limit stops the loop if the name
    // can't be reached.
    void FocusOn(const std::string& name) {
        focus->Clear();
        for (int i = 0; i < 9 && Focused() != name; ++i) focus->Step(+1);
        ASSERT_EQ(Focused(), name);
    }
    std::vector<std::string> Names(const std::vector<UiButton*>& list) const {
        std::vector<std::string> names;
        for (const UiButton* b : list) names.push_back(b->GetObject().name);
        return names;
    }
};

TEST_F(Focus, TabGoesThroughTheButtonsThatCanActInTreeOrderAndWrapsBothWays) {
    const std::vector<std::string> order{"Close", "Wide1", "Wide2", "A", "B", "C"};
    EXPECT_EQ(Names(UiFocus::Buttons(*panel)), order);
    EXPECT_EQ(Focused(), "");
    std::vector<std::string> seen;
    // One step more than there are buttons, to see the wrap from the last back to the first.
    for (std::size_t i = 0; i < order.size() + 1; ++i) {
        focus->Step(+1);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Close", "Wide1", "Wide2", "A", "B", "C", "Close"}));
    focus->Step(-1);
    EXPECT_EQ(Focused(), "C") << "back from the first is the last";
    focus->Clear();
    // After a Clear there is no place to step back from, so the direction decides which end to
    // start at.
    focus->Step(-1);
    EXPECT_EQ(Focused(), "C") << "back with none focused starts at the last";
}

TEST_F(Focus, ArrowsGoToTheNearestButtonThatWayInLineFirstAndStopAtTheEdge) {
    struct Case {
        const char* from;
        Vec2 way;
        const char* to;
    };
    // Y grows upwards, as in the positions of the buttons, so down is negative.
    const Vec2 left{-1, 0}, right{1, 0}, up{0, 1}, down{0, -1};
    // A button in line overlaps the current one across the direction of travel. Wide1 spans x from
    // -450 to 450 and so lies under Close at 400, although its centre is far to the left. Under
    // Wide2 all of A, B and C are in line, and B at x 0 matches its centre.
    for (const Case c : {
             Case{"Close", down, "Wide1"},  // the row under it, not the nearer-centred C far below
             Case{"Wide1", down, "Wide2"},
             Case{"Wide2", down, "B"},  // of three in line, the best centred
             Case{"A", right, "B"},
             Case{"B", left, "A"},
             Case{"A", left, "A"},  // the edge: nothing that way
             Case{"C", right, "C"},
             Case{"C", up, "Wide2"},
             Case{"Wide1", up, "Close"},
             Case{"Close", up, "Close"},
         }) {
        FocusOn(c.from);
        focus->Toward(c.way);
        EXPECT_EQ(Focused(), c.to) << c.from << " (" << c.way.x << ", " << c.way.y << ")";
    }
    focus->Clear();
    focus->Toward(down);
    EXPECT_EQ(Focused(), "Close") << "with none focused an arrow focuses the first";
}

TEST_F(Focus, PressClicksTheFocusedButtonAndWithNoneFocusedOnlyFocusesTheFirst) {
    // False means that nothing was clicked. The first press just shows where the focus is, so a
    // key hit blindly can't set off an action.
    EXPECT_FALSE(focus->Press());
    EXPECT_EQ(Focused(), "Close");
    EXPECT_TRUE(clicked.empty());
    focus->Step(+1);
    EXPECT_TRUE(focus->Press());
    EXPECT_EQ(clicked, std::vector<std::string>{"Wide1"});
    EXPECT_EQ(Focused(), "Wide1") << "the focus stays where it was pressed";
}

TEST_F(Focus, TheFocusShowsOnlyWhileItsElementIsInFrontAndOnAButtonThatCanAct) {
    FocusOn("B");
    // The focus was on B in the panel. With another element in front it must neither be reported
    // nor drawn.
    front = other;
    EXPECT_EQ(Focused(), "");
    DrawList list;
    focus->Draw(list);
    EXPECT_TRUE(list.screen.empty()) << "no ring under another element";
    focus->Step(+1);
    EXPECT_EQ(Focused(), "Elsewhere");
    // With nothing in front, steps, arrows and presses must all do nothing and must not fail.
    front = nullptr;
    focus->Step(+1);
    focus->Toward({0, -1});
    EXPECT_FALSE(focus->Press());
    EXPECT_EQ(Focused(), "");
    EXPECT_TRUE(clicked.empty());

    front = panel;
    FocusOn("B");
    buttons["B"]->GetObject().SetActive(false);
    EXPECT_EQ(Focused(), "") << "a hidden button loses the focus";
    // The focus was lost along with B, so the step starts over at the first button and doesn't go
    // on to C.
    focus->Step(+1);
    EXPECT_EQ(Focused(), "Close");
}

TEST_F(Focus, TheRingGoesAroundTheFocusedButtonOverEverything) {
    // The ring lies outside the button by the gap and its own width, 14 units or 7 pixels on each
    // side. Wide1 is 450 x 55 pixels, so its frame is 464 x 69.
    const float scale = 0.5f, reach = (6 + 8) * scale;
    FocusOn("Wide1");
    DrawList list;
    focus->Draw(list);
    ASSERT_EQ(list.screen.size(), 1u);
    const DrawItem& frame = list.screen[0];
    const ScreenRect wide = engine.Find("Wide1")->GetComponent<UiRect>()->GetScreenRect();
    EXPECT_EQ(frame.shape, Shape::RoundedRect);
    EXPECT_EQ(frame.center, wide.Center());
    EXPECT_FLOAT_EQ(frame.size.x, wide.w + 2 * reach);
    EXPECT_FLOAT_EQ(frame.size.y, wide.h + 2 * reach);
    // The corner grows by the same reach, 15 + 7 = 22 pixels, which keeps the ring at an even
    // distance around the bend.
    EXPECT_FLOAT_EQ(frame.cornerRadius, 30 * scale + reach) << "it follows the face's rounding";
    EXPECT_FLOAT_EQ(frame.thickness, 8 * scale);
    // The highest possible order puts the ring after whatever else is drawn.
    EXPECT_EQ(frame.order, std::numeric_limits<std::uint64_t>::max());

    FocusOn("Close");
    // Drawing adds to the list, so the first ring has to go before the next is counted.
    list.Clear();
    focus->Draw(list);
    ASSERT_EQ(list.screen.size(), 1u);
    EXPECT_EQ(list.screen[0].shape, Shape::Ring) << "round buttons get a round ring";
    // The circle is 120 units or 60 pixels wide, and with the reach on both sides the ring is 74.
    EXPECT_FLOAT_EQ(list.screen[0].size.x, 60 + 2 * reach);
}

TEST_F(Focus, FocusKeysMoveItAndAreTakenOtherKeysAreLeft) {
    FrameInput in;
    // Space sits between the focus keys to show that it is passed over without a click or a change
    // of order.
    in.keysPressed = {Key::Tab, Key::Space, Key::Tab, Key::Down, Key::Right};
    engine.InjectInput(in);
    // Injected input becomes the current input when the frame runs, so this has to come before
    // FollowKeys.
    engine.Frame();
    focus->FollowKeys(engine.GetInput());
    EXPECT_EQ(Focused(), "C") << "Close, Wide1, then down to Wide2's B, right to C";
    // Tab and the arrows are removed as they are used, so nothing else can act on them again.
    // Space stays for whoever handles it.
    EXPECT_EQ(engine.GetInput().Raw().keysPressed, std::vector<int>{Key::Space});
}

TEST_F(Focus, TheCancelButtonIsTheActiveOneMarkedAsTheWayOut) {
    EXPECT_EQ(UiFocus::CancelButton(*panel), nullptr);
    // Reached through the map, since a look-up by name doesn't see hidden objects.
    buttons["Hidden"]->cancel = true;
    EXPECT_EQ(UiFocus::CancelButton(*panel), nullptr) << "hidden";
    // Two buttons are marked now. The hidden one comes later in the tree and is passed over for
    // the active one.
    buttons["Wide2"]->cancel = true;
    EXPECT_EQ(UiFocus::CancelButton(*panel), buttons["Wide2"]);
}

}  // namespace
