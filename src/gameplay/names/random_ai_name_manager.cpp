#include "gameplay/names/random_ai_name_manager.h"

#include "core/utils/list_extensions.h"
#include "engine/assets/assets.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace ZRGameplay {
namespace {

std::vector<std::string> LoadTable(std::string_view path)
{
    const std::shared_ptr<const nlohmann::json> document = Engine::Assets::LoadJson(path);
    return document->at("names").get<std::vector<std::string>>();
}

struct Tables {
    std::vector<std::string> general = LoadTable("Configs/Names/General");
    std::vector<std::string> restricted = LoadTable("Configs/Names/Restricted");
    int currentIndex = 0;
};

std::optional<Tables>& Stored()
{
    static std::optional<Tables> tables;
    return tables;
}

Tables& Names()
{
    if (!Stored()) {
        Stored().emplace();
    }
    return *Stored();
}

// Each world reads the tables in their packaged order from the first name.
const Engine::WorldReset s_reset([] { Stored().reset(); });

} // namespace

void RandomAINameManager::ShuffleList(int newSeed)
{
    if (newSeed > 0) {
        Engine::Random::InitState(newSeed);
    }
    ZRCore::Utils::ListExtensions::Shuffle(Names().general);
    ZRCore::Utils::ListExtensions::Shuffle(Names().restricted);
}

std::string RandomAINameManager::GetRandomName()
{
    return Read(Names().general);
}

std::string RandomAINameManager::GetRandomNameRestricted()
{
    return Read(Names().restricted);
}

const std::vector<std::string>& RandomAINameManager::NameList()
{
    return Names().general;
}

const std::vector<std::string>& RandomAINameManager::NameListRestricted()
{
    return Names().restricted;
}

std::string RandomAINameManager::Read(const std::vector<std::string>& table)
{
    int& cursor = Names().currentIndex;
    // The restricted table is the longer one, so a run of restricted reads can leave the shared cursor past the end
    // of the general table: such a read starts that table over.
    if (cursor >= static_cast<int>(table.size())) {
        cursor = 0;
    }
    std::string name = table[static_cast<std::size_t>(cursor)];
    cursor = cursor + 1 >= static_cast<int>(table.size()) ? 0 : cursor + 1;
    return name;
}

} // namespace ZRGameplay
