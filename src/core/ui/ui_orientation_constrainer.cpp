/*
 * Fits a rectangle's anchors to the safe area, once on creation, as fractions of the screen size.
 */
#include "core/ui/ui_orientation_constrainer.h"

#include "engine/input/screen.h"

#include <cmath>

namespace ZRCore::UI {

void UIOrientationConstrainer::OnCreate()
{
    m_rectTransform = GetComponent<Engine::RectTransform>();
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    m_landscape = width > height;
    constexpr float TOLERANCE = 1e-5f;
    if (!m_landscape || !m_rectTransform || std::abs(width) < TOLERANCE || std::abs(height) < TOLERANCE) {
        return;
    }
    const Engine::Rect safe = Engine::Screen::GetSafeArea();
    // On a 2000 by 1000 screen with a safe area at x 100, 1800 wide and full height, the anchors
    // run from (0.05, 0) to (0.95, 1).
    m_rectTransform->SetAnchors({safe.x / width, safe.y / height},
                                {(safe.x + safe.width) / width, (safe.y + safe.height) / height});
}

} // namespace ZRCore::UI
