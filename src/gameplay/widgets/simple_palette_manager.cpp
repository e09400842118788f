/*
 * Picks palettes by level and works out viewports from the screen's proportions.
 */
#include "gameplay/widgets/simple_palette_manager.h"

#include "engine/input/screen.h"

namespace ZRGameplay {

std::shared_ptr<const SimplePaletteScriptable> SimplePaletteManager::GetPaletteForLevel(int levelIndex) const
{
    if (m_palettes.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(m_palettes.size());
    // The second modulo lifts negative levels into range: with 3 palettes, level -1 gives 2.
    const int index = ((levelIndex % count) + count) % count;
    return m_palettes[static_cast<std::size_t>(index)];
}

bool CameraUtils::PlayingOnLargeDevice()
{
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    return width > 0 && static_cast<float>(Engine::Screen::GetHeight()) / width > 1.8F;
}

std::vector<float> CameraUtils::AutoFitViewport(float screenWidth, float screenHeight)
{
    // A ratio of 0.8 gives {0, 0.1, 1, 0.8}, and 1.25 gives {0.1, 0, 0.8, 1}.
    const float a = (screenWidth / screenHeight) / DESIGN_ASPECT;
    if (a < 1) {
        return {0, (1 - a) / 2, 1, a};
    }
    return {(1 - 1 / a) / 2, 0, 1 / a, 1};
}

} // namespace ZRGameplay
