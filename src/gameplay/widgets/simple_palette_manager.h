#pragma once

#include "core/singletons/mono_singleton.h"

#include <memory>
#include <vector>

namespace ZRGameplay {

/// A palette data asset; games extend it with their colours.
class SimplePaletteScriptable {
public:
    virtual ~SimplePaletteScriptable() = default;
};

/// Picks a palette per level, cycling through its list.
class SimplePaletteManager : public ZRCore::Utils::MonoSingleton<SimplePaletteManager> {
public:
    void SetPalettes(std::vector<std::shared_ptr<const SimplePaletteScriptable>> palettes)
    {
        m_palettes = std::move(palettes);
    }
    /// The palette at levelIndex modulo the count; none without palettes.
    virtual std::shared_ptr<const SimplePaletteScriptable> GetPaletteForLevel(int levelIndex) const;

protected:
    void Init() override {}

    std::vector<std::shared_ptr<const SimplePaletteScriptable>> m_palettes;
};

/// Screen-shape helpers.
struct CameraUtils final {
    static bool PlayingOnLargeDevice();
    /// The viewport that keeps the designed aspect: {x, y, width, height} in viewport fractions.
    static std::vector<float> AutoFitViewport(float screenWidth, float screenHeight);
    static constexpr float DESIGN_ASPECT = 0.56097174F;
};

} // namespace ZRGameplay
