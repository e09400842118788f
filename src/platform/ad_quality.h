#pragma once

#include "platform/installed.h"

#include <functional>
#include <string>

namespace Platform {

/// The ad-quality companion of the mediation service: it watches the ads shown for the player's sake.
class AdQuality {
public:
    virtual ~AdQuality() = default;
    /// `succeeded` or `failed` (error code, message) comes on a later frame.
    virtual void Initialise(const std::string& appKey, const std::string& userId, std::function<void()> succeeded,
                            std::function<void(int code, const std::string& message)> failed) = 0;
    virtual void SetConsent(bool consented) = 0;
};

inline AdQuality* GetAdQuality()
{
    return Installed<AdQuality>::current;
}

inline void SetAdQuality(AdQuality* quality)
{
    Installed<AdQuality>::current = quality;
}

} // namespace Platform
