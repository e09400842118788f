#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"

#include <string>

namespace ZRCore::Interface {

/// The maker's ids for this title, set on the boot object. Nothing reads them yet: analytics and attribution are
/// started without them.
class PrototypeConfig final : public Engine::Component {
public:
    static void Describe(Engine::Schema<PrototypeConfig>& schema)
    {
        schema.Field("ostrelAppID", &PrototypeConfig::ostrelAppID)
            .Field("itunesAppID", &PrototypeConfig::itunesAppID)
            .Field("appsFlyerDevKeyAndroid", &PrototypeConfig::appsFlyerDevKeyAndroid)
            .Field("appsFlyerDevKeyIos", &PrototypeConfig::appsFlyerDevKeyIos);
    }

    std::string ostrelAppID;
    std::string itunesAppID;
    std::string appsFlyerDevKeyAndroid;
    std::string appsFlyerDevKeyIos;
};

} // namespace ZRCore::Interface
