/*
 * Answers gameplay settings queries through a replaceable source. The static KitSettings functions
 * forward to the source held by CurrentSource, which is a DocumentSource unless SetSource puts
 * another in its place. DocumentSource fetches the settings document anew for each query and
 * copies out what was asked, so callers hold no pointers into it. Absent settings come back as an
 * empty optional, or as false for the prize box.
 */
#include "gameplay/settings/kit_settings.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "settings/morva_game_settings.h"

namespace ZRGameplay {
namespace {

/// The game's settings section of the current document; none before settings exist.
const ZRMorva::GameplaySettings* Gameplay(const std::shared_ptr<const ZRMorva::MorvaGameSettings>& document)
{
    return document != nullptr ? document->gameplaySettings.get() : nullptr;
}

/// Reads the current settings document through the facade at every call.
class DocumentSource final : public KitSettings::Source {
public:
    std::optional<std::vector<std::string>> CosmeticUnlockOrder() const override
    {
        // The local shared pointer must outlive the raw section pointer taken from it, since it
        // keeps the document alive during the read.
        const auto document = Document();
        const ZRMorva::GameplaySettings* gameplay = Gameplay(document);
        if (gameplay == nullptr || gameplay->cosmeticSettings == nullptr) {
            // An empty optional means the section is absent, which callers can tell apart from a
            // section whose order is an empty list.
            return std::nullopt;
        }
        return gameplay->cosmeticSettings->cosmeticUnlockOrder;
    }
    std::optional<ProgressRewardOptions> ProgressReward() const override
    {
        const auto document = Document();
        const ZRMorva::GameplaySettings* gameplay = Gameplay(document);
        if (gameplay == nullptr || gameplay->progressRewardSettings == nullptr) {
            return std::nullopt;
        }
        const ZRMorva::ProgressRewardSettings& section = *gameplay->progressRewardSettings;
        // Copies the section field by field; an ad location that isn't set becomes an empty
        // string.
        return ProgressRewardOptions{.isEnabled = section.isEnabled,
                                     .progressTowardsRewardDefault = section.progressTowardsRewardDefault,
                                     .progressTowardsRewardOverride = section.progressTowardsRewardOverride,
                                     .fillLerpTime = section.fillLerpTime,
                                     .useRewardAd = section.useRewardAd,
                                     .adLocation = section.adLocation.value_or(""),
                                     .timeBeforeNoThanksShown = section.timeBeforeNoThanksShown,
                                     .stillLockedContinueTime = section.stillLockedContinueTime};
    }
    bool PrizeBoxEnabled() const override
    {
        const auto document = Document();
        const ZRMorva::GameplaySettings* gameplay = Gameplay(document);
        // Each link is checked before the next is followed, so a missing document or section reads
        // as disabled.
        return gameplay != nullptr && gameplay->prizeBoxSettings != nullptr && gameplay->prizeBoxSettings->enabled;
    }

private:
    static std::shared_ptr<const ZRMorva::MorvaGameSettings> Document()
    {
        ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
        // The facade may have no settings access yet; the null document then makes each query
        // report its settings as absent.
        return access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    }
};

// Created at the first call and returned by reference, so that SetSource can assign a replacement
// through it.
std::shared_ptr<const KitSettings::Source>& CurrentSource()
{
    static std::shared_ptr<const KitSettings::Source> source = std::make_shared<DocumentSource>();
    return source;
}

} // namespace

// Takes effect from the next query. Passing null brings back a fresh DocumentSource, so the slot
// isn't left empty.
void KitSettings::SetSource(std::shared_ptr<const Source> source)
{
    CurrentSource() = source != nullptr ? std::move(source) : std::make_shared<DocumentSource>();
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
