#include "core/facade/ostrel.h"

#include "core/logging/debugger.h"

namespace ZRCore {

CoreAccess* Ostrel::CoreSection()
{
    CoreAccess* core = Umbrella::Core();
    if (core == nullptr) {
        Debugging::Debugger::Error("Ostrel: the core services are not started yet");
    }
    return core;
}

int Ostrel::GetInt(const SaveKey& key, int defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetInt(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetInt(const SaveKey& key, int value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetInt(key, value, subKey);
    }
}

int Ostrel::IncrementAndSetInt(const SaveKey& key, const SubKey& subKey, int increment)
{
    const int sum = GetInt(key, 0, subKey) + increment;
    SetInt(key, sum, subKey);
    return sum;
}

float Ostrel::GetFloat(const SaveKey& key, float defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetFloat(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetFloat(const SaveKey& key, float value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetFloat(key, value, subKey);
    }
}

bool Ostrel::GetBool(const SaveKey& key, bool defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetBool(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetBool(const SaveKey& key, bool value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetBool(key, value, subKey);
    }
}

std::int64_t Ostrel::GetLong(const SaveKey& key, std::int64_t defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetLong(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetLong(const SaveKey& key, std::int64_t value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetLong(key, value, subKey);
    }
}

std::string Ostrel::GetString(const SaveKey& key, const std::string& defaultValue, const SubKey& subKey)
{
    CoreAccess* core = CoreSection();
    return core != nullptr ? core->GetString(key, defaultValue, subKey) : defaultValue;
}

void Ostrel::SetString(const SaveKey& key, const std::string& value, const SubKey& subKey)
{
    if (CoreAccess* core = CoreSection()) {
        core->SetString(key, value, subKey);
    }
}

void Ostrel::Save()
{
    if (CoreAccess* core = CoreSection()) {
        core->SaveBucketData();
    }
}

bool Ostrel::GetSubscribed()
{
    CoreAccess* core = CoreSection();
    return core != nullptr && core->GetSubscribed();
}

bool Ostrel::HasPurchasedNoAds()
{
    CoreAccess* core = CoreSection();
    return core != nullptr && core->HasPurchasedNoAds();
}

} // namespace ZRCore
