#pragma once

#include "settings/game_settings.h"

namespace ZRMorva {
class MorvaGameSettings;
}

namespace ZRGameSettings {

/// The neutral view copied from one settings document: every section exists; a section whose source is absent
/// keeps its zero values.
class MorvaSettingsAdapter final : public GameSettings {
public:
    explicit MorvaSettingsAdapter(const ZRMorva::MorvaGameSettings& document);
};

} // namespace ZRGameSettings
