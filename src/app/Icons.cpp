/*
 * Draws each icon as a small stack of flat shapes under one holder element. AddIcon makes the
 * holder and a Pen bound to it, Draw picks the recipe for the icon, and the Pen turns fractions of
 * the icon's size into child elements. The recipes count on painting order: later shapes cover
 * earlier ones, so a cut-out in the face colour must come after what it cuts and before what
 * should stay whole. Y points up and angles run counterclockwise.
 */
#include "app/Icons.h"

#include <cmath>
#include <numbers>

#include "app/Style.h"
#include "app/UiParts.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace Trelvik::Pindrift {

using Platform::Color;
using Platform::Object;
using Platform::Shape;
using Platform::Vec2;

namespace {

// Shapes of one icon, in fractions of its size from its centre.
struct Pen {
    Platform::Engine& e;
    Object& holder;
    // Everything a recipe passes in is multiplied by this, so one recipe serves every icon size.
    float size;

    // Adds one part, centred `at` from the holder's centre. With size 100, at {0.34, 0} and extent
    // {0.24, 0.2} give a 24 x 20 element 34 units to the right. Rotation is in degrees and is not
    // scaled; the image is returned so that a caller can set what is not a parameter here.
    Platform::UiImage& Put(Shape shape, Vec2 at, Vec2 extent, Color color, float rotation = 0, float corner = 0) {
        Object& o = UiElement(e, holder.name + "Part", &holder, {0.5f, 0.5f}, at * size, extent * size);
        auto& image = o.AddComponent<Platform::UiImage>();
        image.shape = shape;
        image.color = color;
        image.rotation = rotation;
        image.cornerRadius = corner * size;
        return image;
    }
    // Thickness is a fraction of the icon's size too, so it is scaled here; Put leaves it alone.
    void Ring(Vec2 at, Vec2 extent, float thickness, Color color) {
        Put(Shape::Ring, at, extent, color).thickness = thickness * size;
    }
    // A bar from a to b.
    void Bar(Vec2 a, Vec2 b, float width, Color color) {
        // The length gets one extra width so that the round ends are centred on a and b. From
        // {-0.3, -0.3} to {0.3, 0.3} with width 0.12 the bar is 0.85 + 0.12 = 0.97 long and turned
        // 45 degrees. Equal points give a dot, as atan2(0, 0) is 0.
        const Vec2 d = b - a;
        const float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
        Put(Shape::RoundedRect, (a + b) * 0.5f, {std::hypot(d.x, d.y) + width, width}, color, degrees, width * 0.5f);
    }
};

void Speaker(Pen& p, Color ink) {
    p.Put(Shape::Rect, {-0.3f, 0}, {0.18f, 0.3f}, ink);
    // The extent is given before the turn: 0.64 ends up as the cone's height and 0.38 as its
    // length.
    p.Put(Shape::Triangle, {-0.16f, 0}, {0.64f, 0.38f}, ink, 90);  // the cone opens to the right
}

void Bell(Pen& p, Color ink) {
    p.Put(Shape::Circle, {0, 0.3f}, {0.14f, 0.14f}, ink);
    p.Put(Shape::RoundedRect, {0, 0.06f}, {0.48f, 0.5f}, ink, 0, 0.22f);
    // Covers most of the rounded lower corners of the shape before it, so the bell is round only
    // at the top.
    p.Put(Shape::Rect, {0, -0.12f}, {0.48f, 0.16f}, ink);
    p.Put(Shape::RoundedRect, {0, -0.22f}, {0.76f, 0.1f}, ink, 0, 0.05f);
    p.Put(Shape::Circle, {0, -0.34f}, {0.16f, 0.16f}, ink);
}

// There is no default case: a new Icon value needs its own case here, or its holder stays empty.
void Draw(Pen& p, Icon icon, Color ink, Color face) {
    switch (icon) {
        case Icon::Settings:
            for (int i = 0; i < 8; ++i) {
                // The angle places a tooth in radians while the rotation repeats it in degrees, so
                // the two must agree: tooth 2 sits at {0, 0.34}, turned 90. Teeth reach from 0.22
                // to 0.46 out, and the disc of radius 0.35 drawn next hides their inner ends.
                const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
                p.Put(Shape::RoundedRect, {0.34f * std::cos(a), 0.34f * std::sin(a)}, {0.24f, 0.2f}, ink,
                      static_cast<float>(i) * 45, 0.05f);
            }
            p.Put(Shape::Circle, {0, 0}, {0.7f, 0.7f}, ink);
            p.Put(Shape::Circle, {0, 0}, {0.3f, 0.3f}, face);
            break;
        case Icon::Missions:
            for (int row = 0; row < 3; ++row) {
                const float y = 0.3f - 0.3f * static_cast<float>(row);
                p.Put(Shape::Circle, {-0.33f, y}, {0.17f, 0.17f}, ink);
                p.Put(Shape::RoundedRect, {0.1f, y}, {0.56f, 0.13f}, ink, 0, 0.065f);
            }
            break;
        case Icon::SoundOn:
            p.Ring({0.02f, 0}, {0.5f, 0.5f}, 0.07f, ink);
            p.Ring({0.02f, 0}, {0.84f, 0.84f}, 0.07f, ink);
            // Spans x from -0.5 to 0.02, the centre of both rings. The speaker has to come after
            // it, or it would be painted over.
            p.Put(Shape::Rect, {-0.24f, 0}, {0.52f, 1}, face);  // leaves the waves' right halves
            Speaker(p, ink);
            break;
        case Icon::SoundOff:
            Speaker(p, ink);
            p.Bar({0.14f, 0.14f}, {0.42f, -0.14f}, 0.08f, ink);
            p.Bar({0.14f, -0.14f}, {0.42f, 0.14f}, 0.08f, ink);
            break;
        case Icon::Language:
            p.Ring({0, 0}, {0.84f, 0.84f}, 0.07f, ink);
            p.Ring({0, 0}, {0.4f, 0.84f}, 0.07f, ink);
            p.Put(Shape::Rect, {0, 0}, {0.84f, 0.07f}, ink);
            // At this height the outer ring is about 0.74 across, so a line of 0.72 runs into it
            // at both ends.
            p.Put(Shape::Rect, {0, 0.2f}, {0.72f, 0.06f}, ink);
            p.Put(Shape::Rect, {0, -0.2f}, {0.72f, 0.06f}, ink);
            break;
        case Icon::Lock:
            p.Ring({0, 0.16f}, {0.48f, 0.48f}, 0.09f, ink);
            // The body's top edge is at 0.1, and the ring reaches down to -0.08; covering that
            // lower part leaves a shackle.
            p.Put(Shape::RoundedRect, {0, -0.15f}, {0.66f, 0.5f}, ink, 0, 0.08f);
            p.Put(Shape::Circle, {0, -0.1f}, {0.15f, 0.15f}, face);
            p.Put(Shape::Rect, {0, -0.2f}, {0.06f, 0.16f}, face);
            break;
        case Icon::Home:
            p.Put(Shape::Triangle, {0, 0.2f}, {0.92f, 0.42f}, ink);
            p.Put(Shape::Rect, {0, -0.19f}, {0.6f, 0.42f}, ink);
            // The door's lower edge, -0.27 - 0.13 = -0.4, is level with that of the wall.
            p.Put(Shape::Rect, {0, -0.27f}, {0.17f, 0.26f}, face);
            break;
        case Icon::Replay:
            p.Ring({0, 0}, {0.72f, 0.72f}, 0.11f, ink);
            // Takes x 0.04 to 0.36 and y 0.11 to 0.37 out of the ring, and must come before the
            // arrow head, which overlaps it.
            p.Put(Shape::Rect, {0.2f, 0.24f}, {0.32f, 0.26f}, face);  // the gap the arrow points into
            p.Put(Shape::Triangle, {0.04f, 0.36f}, {0.3f, 0.24f}, ink, -90);
            break;
        case Icon::Access:  // a figure with open arms in a ring
            p.Ring({0, 0}, {0.9f, 0.9f}, 0.07f, ink);
            p.Put(Shape::Circle, {0, 0.24f}, {0.16f, 0.16f}, ink);
            p.Put(Shape::Rect, {0, 0.07f}, {0.5f, 0.07f}, ink);
            p.Put(Shape::Rect, {0, -0.02f}, {0.09f, 0.2f}, ink);
            p.Bar({0, -0.1f}, {-0.12f, -0.3f}, 0.08f, ink);
            p.Bar({0, -0.1f}, {0.12f, -0.3f}, 0.08f, ink);
            break;
        case Icon::Close:
            p.Bar({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.12f, ink);
            p.Bar({-0.3f, 0.3f}, {0.3f, -0.3f}, 0.12f, ink);
            break;
        case Icon::Share:
            p.Bar({-0.26f, 0}, {0.26f, 0.28f}, 0.07f, ink);
            p.Bar({-0.26f, 0}, {0.26f, -0.28f}, 0.07f, ink);
            for (const Vec2 at : {Vec2{-0.26f, 0}, Vec2{0.26f, 0.28f}, Vec2{0.26f, -0.28f}})
                p.Put(Shape::Circle, at, {0.27f, 0.27f}, ink);
            break;
        case Icon::Website:
            p.Put(Shape::RoundedRect, {0, 0}, {0.86f, 0.7f}, ink, 0, 0.09f);
            p.Put(Shape::Rect, {0, -0.07f}, {0.72f, 0.42f}, face);
            for (int i = 0; i < 3; ++i) p.Put(Shape::Circle, {-0.3f + 0.1f * static_cast<float>(i), 0.23f}, {0.06f, 0.06f}, face);
            break;
        case Icon::Star:
            // Five spikes around a disc, each tip pointing outwards.
            for (int i = 0; i < 5; ++i) {
                // Starts at 90 degrees and steps by 72, so spike 1 is at 162. An unturned triangle
                // already points up, which is why its rotation is only 72 * i.
                const float a = std::numbers::pi_v<float> * (0.5f + 0.4f * static_cast<float>(i));
                p.Put(Shape::Triangle, {0.25f * std::cos(a), 0.25f * std::sin(a)}, {0.34f, 0.42f}, ink,
                      72 * static_cast<float>(i));
            }
            p.Put(Shape::Circle, {0, 0}, {0.44f, 0.44f}, ink);
            break;
        case Icon::Bell:
            Bell(p, ink);
            break;
        case Icon::BellOff:
            Bell(p, ink);
            p.Bar({-0.4f, 0.4f}, {0.4f, -0.4f}, 0.16f, face);  // a gap each side of the stroke
            p.Bar({-0.36f, 0.36f}, {0.36f, -0.36f}, 0.07f, ink);
            break;
        case Icon::Invite:
            p.Put(Shape::Circle, {-0.12f, 0.2f}, {0.3f, 0.3f}, ink);
            p.Put(Shape::RoundedRect, {-0.12f, -0.22f}, {0.56f, 0.36f}, ink, 0, 0.16f);
            p.Put(Shape::Rect, {0.3f, 0.02f}, {0.28f, 0.07f}, ink);
            p.Put(Shape::Rect, {0.3f, 0.02f}, {0.07f, 0.28f}, ink);
            break;
        case Icon::Video:
            p.Put(Shape::RoundedRect, {0, 0}, {0.86f, 0.64f}, ink, 0, 0.12f);
            p.Put(Shape::Triangle, {0.04f, 0}, {0.3f, 0.26f}, face, -90);  // pointing right
            break;
        case Icon::Medal:
            // The ribbons come first so that the disc hides their upper ends. They and the rim
            // have fixed colours; only the disc takes the ink.
            p.Bar({-0.2f, -0.44f}, {0.02f, 0.04f}, 0.16f, Style::kRibbon);
            p.Bar({0.2f, -0.44f}, {-0.02f, 0.04f}, 0.16f, Style::kRibbon);
            p.Put(Shape::Circle, {0, 0.1f}, {0.66f, 0.66f}, ink);
            p.Ring({0, 0.1f}, {0.46f, 0.46f}, 0.05f, Style::kMedalRim);
            break;
        case Icon::Check:
            // Both strokes share the point {-0.08, -0.2}, where their round ends make a smooth
            // corner.
            p.Bar({-0.28f, 0.02f}, {-0.08f, -0.2f}, 0.14f, ink);
            p.Bar({-0.08f, -0.2f}, {0.3f, 0.22f}, 0.14f, ink);
            break;
    }
}

}  // namespace

Object& AddIcon(Platform::Engine& e, const std::string& name, Object& parent, Icon icon, Vec2 anchor, Vec2 position,
                IconLook look) {
    // The holder carries the name, place and size, and is what callers get back, so settings for
    // the whole icon go on it.
    Object& holder = UiElement(e, name, &parent, anchor, position, {look.size, look.size});
    // A play mark points the way playback goes, in every language.
    if (icon == Icon::Video) holder.GetComponent<Platform::UiRect>()->keepsInsideAsDrawn = true;
    Pen pen{e, holder, look.size};
    Draw(pen, icon, look.ink, look.face);
    return holder;
}

}  // namespace Trelvik::Pindrift
