#include "gameplay/prize/prize_manager.h"

#include "gameplay/settings/kit_settings.h"

namespace ZRGameplay {

bool PrizeManager::IsEnabled()
{
    return KitSettings::PrizeBoxEnabled();
}

} // namespace ZRGameplay
