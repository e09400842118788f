/*
 * Builds the key and value tables that providers send. Construction stamps what is known when the
 * event begins, SetValue filters later values through the validator, and GetDataHastable adds the
 * submission keys just before copying the accepted table. Open events also look up a join GUID at
 * that point, in a process-wide map keyed by their join key. GenericEvent puts numbered parameters
 * on top of this for game code.
 */
#include "analytics/events/base_schema.h"

#include "analytics/events/analytics_context.h"
#include "analytics/events/analytics_manager.h"
#include "analytics/events/event_validator.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/time/time_utils.h"
#include "services/gamecore/bank.h"
#include "services/stats/use_stats_manager.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace ZRAnalytics::Analytics {

using namespace AnalyticParameterTypes;
using ZRCore::Debugging::Debugger;
using ZRCore::Utils::TimeUtils;

namespace {

constexpr const char* DEVICE_VERSION = "1.5.2.2003";
constexpr const char* SDK_VERSION = "9.1.1";
constexpr const char* GAME_ID = "quillo";

std::string PlayerId()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr ? core->GetPlayerID() : std::string();
}

} // namespace

std::string BaseSchema::NewGuid()
{
    // Join ids must differ between runs and processes, so they do not come from the game's seeded generator.
    static std::mt19937_64 s_engine{std::random_device{}()};
    const std::uint64_t high = s_engine();
    const std::uint64_t low = s_engine();
    // Holds 32 hex digits, 4 dashes and the terminating zero. For example, high 0x0123456789abcdef
    // and low 0x0011223344556677 print as 01234567-89ab-cdef-0011-223344556677.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

BaseSchema::BaseSchema() : m_eventJoinID(NewGuid())
{
    // The derived class is not constructed yet, so m_eventName is still empty while these keys are
    // set, and an error logged from here shows no event name.
    SetDictValue<EventInfoCreated>(TimeUtils::GetEpochTimeMills());
    // Without an NTP time the key is left out, not filled from the device clock.
    if (const std::optional<std::int64_t> ntp = TimeUtils::GetEpochTimeMillsNTP()) {
        SetDictValue<EventInfoCreatedNTP>(*ntp);
    }
    SetDictValue<EventInfoTimezoneOffset>(static_cast<std::int32_t>(TimeUtils::GetUTCOffsetHours()));
    // Before the hub has made its sessions there is nothing to stamp; a null is refused and stores nothing.
    const std::string& engineSession = AnalyticsManager::GetEngineSessionID();
    const std::string& gameSession = AnalyticsManager::GetGameSessionID();
    SetDictValue<AppSessionID>(engineSession.empty() ? Value() : Value(engineSession));
    SetDictValue<GameSessionID>(gameSession.empty() ? Value() : Value(gameSession));
    SetDictValue<GameDeviceVersion>(DEVICE_VERSION);
    SetDictValue<OstrelSdkVersion>(SDK_VERSION);
    SetDictValue<GameInfoID>(GAME_ID);
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    SetDictValue<GamePlayerID>(core != nullptr ? core->GetPlayerID() : std::string());
    SetDictValue<AppInstallID>(core != nullptr ? core->GetInstallID() : std::string());
    SetDictValue<GameDevicePlatform>("android");
    const std::string segment = core != nullptr ? core->GetGameSegmentId() : std::string();
    if (!segment.empty()) {
        SetDictValue<GameSegmentId>(segment);
    }
    SetDictValue<GameVendorID>(AnalyticsContext::VendorId());
}

void BaseSchema::SetValue(const BaseParameterType& key, Value value)
{
    const std::string name = key.Name();
    if (value.IsNull()) {
        Debugger::Error("SetDictValue() null object was passed: " + m_eventName + " -> " + name);
        return;
    }
    // The raw map is written before validation, so it also keeps rejected values, and the
    // validator already finds the new value there through the event it is given.
    m_dataDictRaw.Set(name, value);
    if (m_validateEvents) {
        ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
        EventValidator* validator = analytics != nullptr ? analytics->EventValidator() : nullptr;
        // A rejected value leaves the sent map as it was, so an earlier accepted value under the
        // same key survives. With no validator available, the value is accepted.
        if (validator != nullptr && !validator->IsValidEvent(key, *this, m_eventJoinID)) {
            return;
        }
    }
    m_dataDict.Set(name, std::move(value));
}

void BaseSchema::ApplySpecialParams()
{
    SetDictValue<EventInfoType>(m_eventName);
    // Stamped again because the player id may have changed since construction, which matters for
    // events that stay open a long time.
    SetDictValue<GamePlayerID>(PlayerId());
    SetDictValue<EventInfoSubmitted>(TimeUtils::GetEpochTimeMills());
}

BaseSchema::Table BaseSchema::GetDataHastable()
{
    // Runs on each call, so every provider that asks for the table gets a fresh submission time,
    // while the creation time stays that of the constructor.
    ApplySpecialParams();
    return m_dataDict;
}

void OpenSchema::ApplySpecialParams()
{
    BaseSchema::ApplySpecialParams();
    if (!RequiresJoinKey()) {
        return;
    }
    // The GUID is looked up at submission, not at creation. Events with the same join key
    // therefore share whichever GUID was drawn last, even if one of them was opened before that
    // draw; a key with no draw leaves the join id out.
    const auto found = s_jointKeys.find(GetUniqueKeyForJoin());
    if (found != s_jointKeys.end() && !found->second.empty()) {
        SetDictValue<EventJointID>(found->second);
    }
}

void OpenSchema::SetAsNewInstance()
{
    s_jointKeys[GetUniqueKeyForJoin()] = NewGuid();
}

GenericEvent::GenericEvent()
{
    ZRGameCore::GameCoreAccess* gameCore = ZRCore::Umbrella::GameCore();
    // Without the game core, level and stage are stamped as 0; without statistics, the stage id
    // and attempt count are left out altogether.
    const int level = gameCore != nullptr ? gameCore->ProgressManager().GetCurrentLevel() : 0;
    const int stage = gameCore != nullptr ? gameCore->ProgressManager().GetCurrentStage() : 0;
    SetDictValue<GameLevelValue>(static_cast<std::int32_t>(level));
    SetDictValue<GameStageValue>(static_cast<std::int32_t>(stage));
    if (const ZRCore::Stats::UseStatsManager* stats = AnalyticsContext::s_useStats) {
        SetDictValue<GameStageID>(stats->GetLevelClientId());
        SetDictValue<GameStageCount>(static_cast<std::int32_t>(stats->GetLevelAttemptCountValue()));
    }
}

GenericEvent::GenericEvent(int level, int stage)
{
    SetDictValue<GameLevelValue>(static_cast<std::int32_t>(level));
    SetDictValue<GameStageValue>(static_cast<std::int32_t>(stage));
}

void GenericEvent::SetEventName(const std::string& name)
{
    m_eventName = name;
    // The first name doubles as the join key unless one was set before. Naming an event "a" and
    // then "b" sends it as "b" but still joins it under "a".
    if (m_uniqueKeyForJoin.empty()) {
        m_uniqueKeyForJoin = name;
    }
}

template <class T>
void GenericEvent::SetGeneric(int index, T value)
{
    // Index and value type together choose the key, so an int and a string at index 2 use
    // different parameter types. Indexes run from 0 to 4; any other stores nothing and logs the
    // value as text, a float of 1.5 as 1.500000.
    switch (index) {
    case 0:
        SetDictValue<GenericParameter0<T>>(value);
        break;
    case 1:
        SetDictValue<GenericParameter1<T>>(value);
        break;
    case 2:
        SetDictValue<GenericParameter2<T>>(value);
        break;
    case 3:
        SetDictValue<GenericParameter3<T>>(value);
        break;
    case 4:
        SetDictValue<GenericParameter4<T>>(value);
        break;
    default: {
        std::string text;
        if constexpr (std::is_same_v<T, std::string>) {
            text = value;
        } else if constexpr (std::is_same_v<T, bool>) {
            text = value ? "True" : "False";
        } else {
            text = std::to_string(value);
        }
        Debugger::Error("unhandled index: [" + std::to_string(index) + "] param: " + text);
    }
    }
}

void GenericEvent::SetStringParam(int index, const std::string& value)
{
    SetGeneric<std::string>(index, value);
}

void GenericEvent::SetIntParam(int index, std::int32_t value)
{
    SetGeneric<std::int32_t>(index, value);
}

void GenericEvent::SetFloatParam(int index, float value)
{
    // JSON has no notation for NaN or infinity. Returning here keeps such a value out of the raw
    // map as well as the sent one.
    if (!std::isfinite(value)) {
        return;
    }
    SetGeneric<float>(index, value);
}

void GenericEvent::SetBoolParam(int index, bool value)
{
    SetGeneric<bool>(index, value);
}

} // namespace ZRAnalytics::Analytics
