#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector.h"

/// The device's screen as input and the interface see it: its size in pixels and the part of it that is safe from
/// notches and rounded corners. The program sets both at start-up and whenever the window changes.
namespace Engine::Screen {

/// What a notch or a rounded corner takes from each edge, in pixels.
struct Insets {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

Vec2i GetSize();
int GetWidth();
int GetHeight();
void SetSize(Vec2i pixels);

/// The safe rectangle in pixels from the bottom left; the whole screen without insets.
Rect GetSafeArea();
void SetSafeAreaInsets(Insets insets);
Insets GetSafeAreaInsets();

/// Turns a rectangle counted from the bottom left into one counted from the top left, and back.
Rect FlipVertically(const Rect& rect);

} // namespace Engine::Screen
