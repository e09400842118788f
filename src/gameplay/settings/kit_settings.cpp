#include "gameplay/settings/kit_settings.h"

namespace ZRGameplay {
namespace {

std::shared_ptr<const KitSettings::Source>& CurrentSource()
{
    static std::shared_ptr<const KitSettings::Source> source;
    return source;
}

} // namespace

void KitSettings::SetSource(std::shared_ptr<const Source> source)
{
    CurrentSource() = std::move(source);
}

std::optional<std::vector<std::string>> KitSettings::CosmeticUnlockOrder()
{
    const auto& source = CurrentSource();
    return source ? source->CosmeticUnlockOrder() : std::nullopt;
}

std::optional<ProgressRewardOptions> KitSettings::ProgressReward()
{
    const auto& source = CurrentSource();
    return source ? source->ProgressReward() : std::nullopt;
}

bool KitSettings::PrizeBoxEnabled()
{
    const auto& source = CurrentSource();
    return source && source->PrizeBoxEnabled();
}

} // namespace ZRGameplay
