#pragma once

#include <string>
#include <vector>

namespace ZRGameplay {

/// The level lists of staged scene streaming: past the end of a list the last `buffer` levels repeat in order.
struct SceneListData final {
    /// The level a stage plays in a list of `length` levels; a buffer outside 1..length is brought inside it.
    static int LoopedLevel(int stage, int length, int buffer);
};

/// The difficulties each stage draws its scenes from: one list of indices into the difficulty pools a stage.
struct StageDifficultyData {
    struct Level {
        std::vector<int> difficulties;
    };
    std::vector<std::string> difficultyList{"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<Level> levels;
};

/// One scene a level.
struct SimpleSceneListData {
    struct Level {
        std::string clientId;
        std::string scene;
    };
    std::vector<Level> levels;

    /// The looped level's index, scene and client id; an empty list gives level 0 and empty texts.
    int LoopedLevel(int stage, int buffer) const;
    std::string GetScene(int stage, int buffer) const;
    std::string GetClientId(int stage, int buffer) const;
};

/// Several scenes a level; as difficulty pools, entry d is the pool of difficulty d.
struct MultiSceneListData {
    struct Level {
        std::string clientId;
        std::vector<std::string> scenes;
    };
    bool isDifficultyScaleData = false;
    StageDifficultyData stageDifficultyData;
    std::vector<Level> levels;

    /// The looped level's index, scenes and client id; an empty list gives level 0 and empty results.
    int LoopedLevel(int stage, int buffer) const;
    std::vector<std::string> GetScenes(int stage, int buffer) const;
    std::string GetClientId(int stage, int buffer) const;
};

} // namespace ZRGameplay
