// A ghost file as it lies in the packaged resources or the data folder: a header and frames of floats, whatever the
// bytes. A run that reads has a frame for every eight floats there, and what it writes reads again.

#include "gameplay/ghosts/ghost_data.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::optional<ZRGameplay::GhostData> run = ZRGameplay::GhostData::Decode(bytes);
    if (run) {
        if (run->m_frames.size() !=
            (size - ZRGameplay::GhostData::HEADER_SIZE) / (ZRGameplay::GhostData::FRAME_SIZE * sizeof(float))) {
            std::abort();
        }
        const std::optional<ZRGameplay::GhostData> again = ZRGameplay::GhostData::Decode(run->Encode());
        if (!again || again->m_frames.size() != run->m_frames.size()) {
            std::abort();
        }
    }
    return 0;
}
