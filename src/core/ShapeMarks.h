#pragma once
// The colour-blind-safe look of the board: with the setting on, rim dots, shot dots and the
// target differ in shape as well as in colour. Rim dots are thick rings, the column's (and
// flying) dots stay plain discs, the target is a double ring. With it off the board is drawn
// as it always was.
namespace Trelvik::Pindrift {

class GameManager;

class ShapeMarks {
public:
    static constexpr float kRimThickness = 0.3f;     // of a dot 1 unit across
    static constexpr float kTargetThickness = 0.12f;  // of the target's two rings, before its scale
    static constexpr float kInnerRing = 0.5f;         // the inner ring's size, of the target's
    static constexpr const char* kInnerRingName = "TargetInnerRing";

    // Gives every dot on the board and the target the shapes the setting asks for.
    static void Apply(GameManager& game);
};

}  // namespace Trelvik::Pindrift
