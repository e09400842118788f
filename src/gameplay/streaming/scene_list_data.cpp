#include "gameplay/streaming/scene_list_data.h"

#include <algorithm>

namespace ZRGameplay {

int SceneListData::LoopedLevel(int stage, int length, int buffer)
{
    if (length <= 0) {
        return 0;
    }
    if (stage < length) {
        return std::max(stage, 0);
    }
    buffer = std::clamp(buffer, 1, length);
    return length - buffer + ((stage - length) % buffer);
}

} // namespace ZRGameplay
