#pragma once
// Stacks its active children from its top edge downwards in child order, `spacing` apart, each
// keeping its own horizontal placement; with fitHeight its own height follows what it holds.
// Children laid out by a list keep their vertical anchors at its top edge.
#include "platform/engine/Component.h"

namespace Platform {

class UiList : public ComponentOf<UiList> {
public:
    float padding = 0;  // above the first child and below the last, reference units
    float spacing = 0;  // between children
    bool fitHeight = false;

    // Places the children now; it also runs when the list shows and every frame.
    void Arrange();

    void OnActivate() override { Arrange(); }
    void OnFrame() override { Arrange(); }
};

}  // namespace Platform
