/*
 * Feeds browser pointer and page events into a queue and checks what each game frame makes of
 * them. Events go in through Add with their time in milliseconds, and each Frame built afterwards
 * polls once, so the order of the Frame objects is the order of the game's frames. Events that one
 * poll does not take wait for the next.
 */
#include "platform/web/PointerInput.h"

#include <gtest/gtest.h>

namespace {

using Platform::FrameInput;
using Platform::Web::PointerInput;
using Type = PointerInput::Event::Type;
using Source = PointerInput::Source;

// The default id lets a Down and an Up pair up as the same finger; the mouse events here pass 0.
PointerInput::Event At(Type type, Source source, double ms, long id = 1, Platform::Vec2 at = {100, 200}) {
    return {type, source, id, at, ms, 0};
}

// Page events have no pointer, so the other fields stay value-initialized.
PointerInput::Event Page(Type type) {
    PointerInput::Event event{};
    event.type = type;
    return event;
}

// Constructing one polls the pointer and so moves its state on by a frame; the input kept is that
// frame's result.
struct Frame {
    FrameInput input;
    explicit Frame(PointerInput& pointer) { pointer.Poll(input); }
};

TEST(PointerInput, ATouchAndTheMousePressTheBrowserMakesOfItAreOnePress) {
    PointerInput pointer;
    pointer.Add(At(Type::Down, Source::Touch, 1000));
    pointer.Add(At(Type::Up, Source::Touch, 1060));
    // Browsers that make mouse events of a touch send them right after it.
    pointer.Add(At(Type::Down, Source::Mouse, 1070, 0));
    pointer.Add(At(Type::Up, Source::Mouse, 1071, 0));
    // The finger was down and up again before this poll, so pressed and released are both set
    // while down is not. The mouse pair starts 10 ms after the release at 1060 and adds nothing,
    // neither here nor to the queue checked below.
    const Frame first(pointer);
    EXPECT_TRUE(first.input.primaryPressed);
    EXPECT_TRUE(first.input.touchBegan);
    EXPECT_TRUE(first.input.primaryReleased);
    EXPECT_FALSE(first.input.primaryDown);
    const Frame second(pointer);
    EXPECT_FALSE(second.input.primaryPressed);
    EXPECT_FALSE(pointer.Pending());

    // A click well after the touch is the player's own.
    pointer.Add(At(Type::Down, Source::Mouse, 1060 + PointerInput::kCompatibilityMs + 1, 0));
    // One millisecond past the window, measured from the release at 1060. No Up follows, so the
    // button stays down.
    const Frame later(pointer);
    EXPECT_TRUE(later.input.primaryPressed);
    EXPECT_FALSE(later.input.touchBegan);
    EXPECT_TRUE(later.input.primaryDown);
}

TEST(PointerInput, TapsQueuedBetweenTwoFramesAreAPressAFrameEach) {
    PointerInput pointer;
    // Six events wait before the first poll. Frames 0, 1 and 2 get one tap each and frames 3 and 4
    // get none; merging them would lose two presses.
    for (double ms : {0.0, 20.0, 40.0}) {
        pointer.Add(At(Type::Down, Source::Touch, ms, 7));
        pointer.Add(At(Type::Up, Source::Touch, ms + 5, 7));
    }
    int presses = 0;
    for (int frame = 0; frame < 5; ++frame) {
        const Frame f(pointer);
        presses += f.input.primaryPressed ? 1 : 0;
        EXPECT_EQ(f.input.primaryPressed, frame < 3) << frame;
    }
    EXPECT_EQ(presses, 3);
}

TEST(PointerInput, OnlyTheFirstFingerIsThePointer) {
    PointerInput pointer;
    pointer.Add(At(Type::Down, Source::Touch, 0, 1, {10, 10}));
    // The second finger lands while the first is held, so its move to 60 must not shift the
    // pointer from 10.
    pointer.Add(At(Type::Down, Source::Touch, 5, 2, {50, 50}));
    pointer.Add(At(Type::Move, Source::Touch, 6, 2, {60, 60}));
    const Frame first(pointer);
    EXPECT_TRUE(first.input.primaryPressed);
    EXPECT_EQ(first.input.pointer.x, 10);

    // Lifting the second finger releases nothing, as the first is still down.
    pointer.Add(At(Type::Up, Source::Touch, 10, 2, {60, 60}));
    pointer.Add(At(Type::Move, Source::Touch, 11, 1, {20, 30}));
    const Frame second(pointer);
    EXPECT_FALSE(second.input.primaryReleased);
    EXPECT_TRUE(second.input.primaryDown);
    EXPECT_EQ(second.input.pointer.x, 20);
    EXPECT_EQ(second.input.pointer.y, 30);

    // A gesture the browser took for itself ends the press.
    pointer.Add(At(Type::Cancel, Source::Touch, 20, 1, {20, 30}));
    const Frame third(pointer);
    EXPECT_TRUE(third.input.primaryReleased);
    EXPECT_FALSE(third.input.primaryDown);
}

TEST(PointerInput, TheHiddenPageIsTheBackgroundOnlyWhenAFrameSeesIt) {
    PointerInput pointer;
    // Hidden and shown again before a poll leaves the state as it was, so no background value is
    // reported, though the frame still counts as having had an event.
    pointer.Add(Page(Type::Hidden));
    pointer.Add(Page(Type::Shown));
    const Frame blink(pointer);
    EXPECT_FALSE(blink.input.background.has_value());
    EXPECT_TRUE(blink.input.anyEvent);

    pointer.Add(Page(Type::Hidden));
    const Frame hidden(pointer);
    EXPECT_EQ(hidden.input.background, std::optional<bool>(true));
    // The value is reported on a change alone: the page is still hidden here, yet the field is
    // empty.
    const Frame still(pointer);
    EXPECT_FALSE(still.input.background.has_value());
    pointer.Add(Page(Type::Shown));
    const Frame shown(pointer);
    EXPECT_EQ(shown.input.background, std::optional<bool>(false));
}

}  // namespace
