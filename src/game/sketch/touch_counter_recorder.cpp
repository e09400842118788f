/*
 * Keeps a row-by-row grid of 8-bit press counters over the screen and encodes it as Base64 on
 * demand. A press comes from OnUpdate while recording, or from a caller through UpdateCounter;
 * both end in CountPress and then Export. Making the grid again zeroes the counters.
 */
#include "game/sketch/touch_counter_recorder.h"

#include "core/utils/compression.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

#include <algorithm>
#include <cmath>

namespace Game {

void TouchCounterRecorder::StartHeatMap(bool isHTML)
{
    m_isHTML = isHTML;
    MakeGrid();
    m_startedHeatMap = true;
}

void TouchCounterRecorder::ResetHeatMap()
{
    MakeGrid();
    m_startedHeatMap = true;
    m_base64.clear();
}

// The counters stay, so the grid can still be exported after recording stops.
void TouchCounterRecorder::StopHeatMap()
{
    m_startedHeatMap = false;
}

// Does not look at the recording flag: a position handed in is counted even while recording is
// stopped.
void TouchCounterRecorder::UpdateCounter(float x, float y)
{
    CountPress(x, y);
    Export();
}

// Encodes again on each call, so the text matches the counters even after the grid was remade.
const std::string& TouchCounterRecorder::GetBase64()
{
    Export();
    return m_base64;
}

void TouchCounterRecorder::SetGridSize(Engine::Vec2i size)
{
    m_recordGridSize = {std::max(size.x, 1), std::max(size.y, 1)};
    MakeGrid();
}

void TouchCounterRecorder::OnUpdate()
{
    if (!m_startedHeatMap || m_isHTML || !Engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const Engine::Vec2 position = Engine::Input::GetMousePosition();
    // The mouse position is measured from the bottom and the grid from the top, so y is flipped.
    UpdateCounter(position.x, static_cast<float>(Engine::Screen::GetHeight()) - position.y);
}

void TouchCounterRecorder::CountPress(float x, float yFromTop)
{
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    const int columns = m_recordGridSize.x;
    const int rows = m_recordGridSize.y;
    if (columns <= 0 || rows <= 0 || width <= 0 || height <= 0 ||
        m_gridCounterData.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        return; // no grid yet
    }
    // On a 1000 by 2000 screen with 5 columns and 10 rows, a press at (450, 300) gives row 1,
    // column 2, counter 5 * 1 + 2 = 7. The floor matters just off the top or left edge: -0.2
    // becomes -1 and is rejected, where a plain cast would give 0.
    const int row = static_cast<int>(std::floor(yFromTop * static_cast<float>(rows) / height));
    const int column = static_cast<int>(std::floor(x * static_cast<float>(columns) / width));
    // Each side is checked on its own: a column past a side edge would otherwise land in the next or previous row.
    if (row < 0 || row >= rows || column < 0 || column >= columns) {
        return;
    }
    std::uint8_t& counter = m_gridCounterData[static_cast<std::size_t>(columns) * static_cast<std::size_t>(row) +
                                              static_cast<std::size_t>(column)];
    counter = static_cast<std::uint8_t>(counter + 1); // 255 wraps to 0
}

void TouchCounterRecorder::Export()
{
    m_base64 = ZRCore::Utils::Base64::Encode(
        std::string_view(reinterpret_cast<const char*>(m_gridCounterData.data()), m_gridCounterData.size()));
}

void TouchCounterRecorder::MakeGrid()
{
    // A negative side counts as 0, since casting it to an unsigned size would ask for a huge grid.
    const int columns = std::max(m_recordGridSize.x, 0);
    const int rows = std::max(m_recordGridSize.y, 0);
    m_gridCounterData.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
}

} // namespace Game
