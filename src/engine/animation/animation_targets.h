#pragma once

#include "engine/math/color.h"

#include <string_view>

namespace Engine {

// What clips can drive besides the transform and the active flag. A component takes part by implementing one of these
// beside Component; the clip finds the first such component on the object its track names.

/// Something a clip can tint: a picture, a text, a mesh renderer.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

/// Something that fades as a whole, such as a group of pictures. A track that fades an object without one changes the
/// alpha of its ColorTarget instead.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

/// Something with named numbers a clip can drive: a material's properties, a picture's fill.
class FloatTarget {
public:
    virtual ~FloatTarget() = default;
    /// False when the component has no number of that name.
    virtual bool GetAnimatedFloat(std::string_view name, float& value) const = 0;
    virtual bool SetAnimatedFloat(std::string_view name, float value) = 0;
};

} // namespace Engine
