#pragma once

#include "engine/math/rect.h"

#include <functional>
#include <optional>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

/// Walks the interface in drawing order, carrying down what groups and masks apply. For the interface's own modules.
namespace UiTree {

struct Branch {
    Canvas* canvas = nullptr;
    float pixelScale = 1;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

/// The object and its active descendants, parents before children.
void Visit(GameObject& object, Branch branch, const std::function<void(GameObject&, const Branch&)>& visit);
/// Every enabled graphic of every root canvas, bottom-most first.
void VisitGraphics(const std::function<void(Graphic&, const Branch&)>& visit);

} // namespace UiTree
} // namespace Engine
