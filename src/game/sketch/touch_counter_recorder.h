#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

/// Counts where players touch the screen on a grid of cells, one 8-bit counter a cell, and exports the grid as Base64
/// text. It records presses itself, or in its HTML form counts only the positions it is handed.
class TouchCounterRecorder final : public Engine::Component {
public:
    static void Describe(Engine::Schema<TouchCounterRecorder>& schema)
    {
        schema.Field("m_recordGridSize", &TouchCounterRecorder::m_recordGridSize)
            .Field("m_enableDebug", &TouchCounterRecorder::m_enableDebug)
            .Field("m_cellColor", &TouchCounterRecorder::m_cellColor)
            .Field("m_fontSizeFactor", &TouchCounterRecorder::m_fontSizeFactor);
    }

    void StartHeatMap(bool isHTML);
    void ResetHeatMap();
    void StopHeatMap();
    /// Counts a press at screen position (x, y), y measured from the top, in pixels; then exports.
    void UpdateCounter(float x, float y);
    const std::string& GetBase64();

    /// As the authoring tool does when the grid size is edited: each side at least 1, a new zeroed grid.
    void SetGridSize(Engine::Vec2i size);
    Engine::Vec2i GetGridSize() const { return m_recordGridSize; }
    const std::vector<std::uint8_t>& GetCounters() const { return m_gridCounterData; }
    bool IsRecording() const { return m_startedHeatMap; }

private:
    void OnUpdate() override;
    void CountPress(float x, float yFromTop);
    void Export();
    void MakeGrid();

    Engine::Vec2i m_recordGridSize{5, 10};
    bool m_enableDebug = true;
    Engine::Color m_cellColor{1, 1, 1, 1};
    float m_fontSizeFactor = 0.5F;
    std::string m_base64;
    std::vector<std::uint8_t> m_gridCounterData;
    bool m_startedHeatMap = false;
    bool m_isHTML = false;
};

} // namespace Game
