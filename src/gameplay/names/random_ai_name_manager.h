#pragma once

#include <string>
#include <vector>

namespace ZRGameplay {

/// Display names for computer-controlled opponents, from a general table and a table of basic Latin letters only,
/// handed out in a shuffled order without repeats until a table has been run through. One cursor serves both.
class RandomAINameManager final {
public:
    static constexpr int GENERAL_COUNT = 255;
    static constexpr int RESTRICTED_COUNT = 271;

    /// Re-seeds the shared generator when newSeed > 0, then shuffles both tables in place; the cursor stays.
    static void ShuffleList(int newSeed);
    static std::string GetRandomName();
    /// For text that can only show basic Latin letters.
    static std::string GetRandomNameRestricted();

    static const std::vector<std::string>& NameList();
    static const std::vector<std::string>& NameListRestricted();

private:
    static std::string Read(const std::vector<std::string>& table);
};

} // namespace ZRGameplay
