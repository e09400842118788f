#pragma once

#include <string>
#include <vector>

namespace ZRGameplay {

/// The level lists of staged scene streaming: past the end of a list the last `buffer` levels repeat in order.
struct SceneListData final {
    /// The level a stage plays in a list of `length` levels; a buffer outside 1..length is brought inside it.
    static int LoopedLevel(int stage, int length, int buffer);
};

} // namespace ZRGameplay
