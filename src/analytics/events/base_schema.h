#pragma once

#include "analytics/events/analytic_parameter_types.h"
#include "core/json/value.h"

#include <cstdint>
#include <map>
#include <string>

namespace ZRAnalytics::Analytics {

/// The envelope of every analytics event: a name, a join id, and the values set through typed keys. Every value
/// passes the key validator before it enters the map that is sent; the raw map keeps whatever was set. Main thread
/// only.
class BaseSchema {
public:
    using Table = ZRCore::Json::Table;
    using Value = ZRCore::Json::Value;

    /// Stamps the standard keys (creation times, time zone, sessions, versions, player, platform, vendor).
    BaseSchema();
    virtual ~BaseSchema() = default;
    BaseSchema(const BaseSchema&) = delete;
    BaseSchema& operator=(const BaseSchema&) = delete;

    /// Stores a value under key K; a null value is refused with an error.
    template <class K>
    void SetDictValue(Value value)
    {
        SetValue(AnalyticParameterTypes::GetParameterType<K>(), std::move(value));
    }

    /// The validated value of key K as T, or T's default when it is missing or T is not K's declared type.
    template <class K, class T>
    T GetDictValue() const
    {
        const auto& key = AnalyticParameterTypes::GetParameterType<K>();
        if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, std::int32_t> &&
                      !std::is_same_v<T, std::int64_t> && !std::is_same_v<T, float> && !std::is_same_v<T, double> &&
                      !std::is_same_v<T, std::string>) {
            return T{};
        } else {
            if (key.Type() != AnalyticParameterTypes::ValueTypeOf<T>()) {
                return T{};
            }
            const Value* value = m_dataDict.Find(key.Name());
            const T* typed = value != nullptr ? value->As<T>() : nullptr;
            return typed != nullptr ? *typed : T{};
        }
    }

    /// Stamps the submission keys.
    virtual void ApplySpecialParams();
    /// Stamps the submission keys, then copies the validated map: what a provider keeps and sends.
    Table GetDataHastable();

    const std::string& GetEventName() const { return m_eventName; }
    const std::string& GetEventJoinID() const { return m_eventJoinID; }
    const Table& GetDataDict() const { return m_dataDict; }
    const Table& GetRawDataDict() const { return m_dataDictRaw; }
    /// A new GUID in the 8-4-4-4-12 lower-case form.
    static std::string NewGuid();

protected:
    void SetValue(const AnalyticParameterTypes::BaseParameterType& key, Value value);

    bool m_validateEvents = true;
    std::string m_eventName;
    std::string m_eventJoinID;
    Table m_dataDict;
    Table m_dataDictRaw;
};

/// An event logged once, as soon as the hub has it.
class ClosedSchema : public BaseSchema {};

/// An event the hub keeps until it is closed or the session is flushed; events that share a join key carry the
/// same "event_join_id".
class OpenSchema : public BaseSchema {
public:
    void ApplySpecialParams() override;
    virtual bool RequiresJoinKey() const { return true; }
    virtual std::string GetUniqueKeyForJoin() const = 0;
    /// Draws a new join GUID for this event's join key.
    void SetAsNewInstance();

    /// Join key to join GUID, for the whole process.
    static inline std::map<std::string, std::string> s_jointKeys;
};

/// The free-form open event offered to game code.
class GenericEvent final : public OpenSchema {
public:
    /// Stamps the progress service's current level and stage and the statistics' level id and attempt count.
    GenericEvent();
    GenericEvent(int level, int stage);

    void SetEventName(const std::string& name);
    void SetUniqueKeyForJoin(const std::string& key) { m_uniqueKeyForJoin = key; }
    std::string GetUniqueKeyForJoin() const override { return m_uniqueKeyForJoin; }
    void SetStringParam(int index, const std::string& value);
    void SetIntParam(int index, std::int32_t value);
    /// A NaN or infinite value is dropped silently.
    void SetFloatParam(int index, float value);
    void SetBoolParam(int index, bool value);

private:
    template <class T>
    void SetGeneric(int index, T value);

    std::string m_uniqueKeyForJoin;
};

} // namespace ZRAnalytics::Analytics
