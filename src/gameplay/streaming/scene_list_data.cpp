/*
 * Maps any stage number onto a finite level list, so that play can go on past the last level. The
 * getters test for an empty list first, because the index 0 they would get then has no element.
 */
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
    // Clamped before the modulo: 0 would divide by zero, and a buffer longer than the list could
    // give a negative index.
    buffer = std::clamp(buffer, 1, length);
    // With 10 levels and a buffer of 3, stages 10, 11, 12 give 7, 8, 9 and stage 13 gives 7 again.
    return length - buffer + ((stage - length) % buffer);
}

} // namespace ZRGameplay

namespace ZRGameplay {

int SimpleSceneListData::LoopedLevel(int stage, int buffer) const
{
    return SceneListData::LoopedLevel(stage, static_cast<int>(levels.size()), buffer);
}

std::string SimpleSceneListData::GetScene(int stage, int buffer) const
{
    return levels.empty() ? std::string() : levels[static_cast<std::size_t>(LoopedLevel(stage, buffer))].scene;
}

std::string SimpleSceneListData::GetClientId(int stage, int buffer) const
{
    return levels.empty() ? std::string() : levels[static_cast<std::size_t>(LoopedLevel(stage, buffer))].clientId;
}

int MultiSceneListData::LoopedLevel(int stage, int buffer) const
{
    return SceneListData::LoopedLevel(stage, static_cast<int>(levels.size()), buffer);
}

std::vector<std::string> MultiSceneListData::GetScenes(int stage, int buffer) const
{
    return levels.empty() ? std::vector<std::string>{}
                          : levels[static_cast<std::size_t>(LoopedLevel(stage, buffer))].scenes;
}

std::string MultiSceneListData::GetClientId(int stage, int buffer) const
{
    return levels.empty() ? std::string() : levels[static_cast<std::size_t>(LoopedLevel(stage, buffer))].clientId;
}

} // namespace ZRGameplay
