/*
 * Turns request records and the install's login into their stored forms and back. A request
 * becomes a JSON table with its RequestData nested inside, and the login becomes single preference
 * entries. Writer and reader share nothing but the key names, so a key renamed on one side must be
 * renamed on the other. The table readers are lenient: a missing key or a value of another type
 * gives a default, so a partly filled table still loads.
 */
#include "server/records.h"

#include "core/json/json.h"
#include "core/time/time_utils.h"
#include "core/utils/digests.h"
#include "engine/storage/preferences.h"
#include "server/response_object_handler.h"

namespace ZRServer::Server {

using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;

namespace {

std::optional<std::string> TextOf(const Table& table, std::string_view key)
{
    if (const Value* value = table.Find(key)) {
        if (const std::string* text = value->As<std::string>()) {
            return *text;
        }
    }
    return std::nullopt;
}

// A number may be held in either integer width, so both are tried: an offset held as a 32-bit 3600
// comes back as a 64-bit 3600. When neither fits, the result is 0, which callers cannot tell from
// a stored 0.
std::int64_t LongOf(const Table& table, std::string_view key)
{
    if (const Value* value = table.Find(key)) {
        if (const std::int64_t* number = value->As<std::int64_t>()) {
            return *number;
        }
        if (const std::int32_t* number = value->As<std::int32_t>()) {
            return *number;
        }
    }
    return 0;
}

bool BoolOf(const Table& table, std::string_view key)
{
    const Value* value = table.Find(key);
    const bool* flag = value ? value->As<bool>() : nullptr;
    return flag && *flag;
}

// An absent text still gets its key in the table, with an empty Value; TextOf finds no string
// there and gives none again.
Value OptionalText(const std::optional<std::string>& text)
{
    return text ? Value(*text) : Value();
}

} // namespace

const char* QueueStatusName(QueueStatus status)
{
    switch (status) {
    case QueueStatus::NEW_REQUEST:
        return "NEW_REQUEST";
    case QueueStatus::IN_PROGRESS:
        return "IN_PROGRESS";
    case QueueStatus::CANCELED:
        return "CANCELED";
    case QueueStatus::TIMEOUT:
        return "TIMEOUT";
    case QueueStatus::ERROR:
        return "ERROR";
    case QueueStatus::REPEAT:
        return "REPEAT";
    case QueueStatus::FINISHED:
        return "FINISHED";
    case QueueStatus::REFRESH:
        return "REFRESH";
    }
    // Reached only by a number cast to the enum that matches no enumerator. The switch has no
    // default, so compilers can warn when a new status lacks its case.
    return "UNKNOWN";
}

// Stamps the moment of construction. FromHashtable later replaces it with the stored time, so a
// restored request keeps the time it was first made.
RequestData::RequestData() : time(ZRCore::Utils::TimeUtils::GetEpochTimeMills()) {}

Table RequestData::GenerateHashTable() const
{
    // argsString is left out here; Request::ToStored writes it next to this table instead.
    return Table{{"args", args}, {"time", time}, {"uri", OptionalText(uri)}};
}

std::string RequestData::GetJson() const
{
    return JSON::JsonEncode(GenerateHashTable()).value_or("");
}

void RequestData::FromHashtable(const Table& table)
{
    const Value* argsValue = table.Find("args");
    const Table* argsTable = argsValue ? argsValue->As<Table>() : nullptr;
    // Arguments are replaced as a whole, never merged: without a usable table the old ones are
    // dropped.
    args = argsTable ? *argsTable : Table();
    time = LongOf(table, "time");
    uri = TextOf(table, "uri");
}

Table Request::ToStored() const
{
    Table stored{{"method", method},
                 {"endpoint", OptionalText(endpoint)},
                 {"uri_object", OptionalText(uriObject)},
                 {"action", OptionalText(action)},
                 {"request_hash", OptionalText(requestHash)},
                 {"url_override", OptionalText(urlOverride)},
                 {"utc_offset", utcOffset},
                 {"request_data", requestData.GenerateHashTable()},
                 {"save_request_on_exit", saveRequestOnExit},
                 {"force_do_request", forceDoRequest},
                 {"requires_auth_token", requiresAuthToken},
                 {"ignore_frozen_requests", ignoreFrozenRequestsFlag}};
    // Written only when set, so that an absent key reads back as none. An empty text counts as set
    // and survives the round trip.
    if (requestData.argsString) {
        stored.Set("args_string", *requestData.argsString);
    }
    return stored;
}

Request Request::FromStored(const Table& stored)
{
    // Starts from the defaults, which the fields outside the stored table keep, such as the cache
    // searches and the retry flag.
    Request request;
    request.method = TextOf(stored, "method").value_or("GET");
    request.endpoint = TextOf(stored, "endpoint");
    request.uriObject = TextOf(stored, "uri_object");
    request.action = TextOf(stored, "action");
    request.requestHash = TextOf(stored, "request_hash");
    request.urlOverride = TextOf(stored, "url_override");
    request.utcOffset = LongOf(stored, "utc_offset");
    // Without a nested table, requestData stays as constructed: no arguments, and the time of this
    // load.
    if (const Value* data = stored.Find("request_data"); data && data->IsTable()) {
        request.requestData.FromHashtable(*data->As<Table>());
    }
    request.requestData.argsString = TextOf(stored, "args_string");
    request.saveRequestOnExit = BoolOf(stored, "save_request_on_exit");
    request.forceDoRequest = BoolOf(stored, "force_do_request");
    request.requiresAuthToken = BoolOf(stored, "requires_auth_token");
    request.ignoreFrozenRequestsFlag = BoolOf(stored, "ignore_frozen_requests");
    return request;
}

void AuthDetails::LoadFromPlayerPreferences()
{
    namespace Preferences = Engine::Preferences;
    authCreationKey = Preferences::GetString("authCreationKey");
    authPlayerId = Preferences::GetString("authPlayerId");
    authInstallId = Preferences::GetString("authInstallId");
    authGameEditionId = Preferences::GetString("authGameEditionId");
    authGameEditionVersion = Preferences::GetString("authGameEditionVersion");
    facebookAccessToken = Preferences::GetString("facebookAccessToken");
    authResourceVariant = Preferences::GetString("authResourceVariant");
    // Exactly 1 means frozen; an absent entry or another number means not frozen.
    freezeRequests = Preferences::GetInt("freezeRequests", 0) == 1;
}

void AuthDetails::SaveToPlayerPreferences(bool inBackground) const
{
    namespace Preferences = Engine::Preferences;
    Preferences::SetString("authCreationKey", authCreationKey);
    Preferences::SetString("authPlayerId", authPlayerId);
    Preferences::SetString("authInstallId", authInstallId);
    Preferences::SetString("authGameEditionId", authGameEditionId);
    Preferences::SetString("authGameEditionVersion", authGameEditionVersion);
    Preferences::SetString("facebookAccessToken", facebookAccessToken);
    Preferences::SetInt("freezeRequests", freezeRequests ? 1 : 0);
    if (inBackground) {
        Preferences::SaveInBackground();
    } else {
        Preferences::Save();
    }
}

void AuthDetails::initAuthInstallId(std::int32_t seed)
{
    // The time is part of the digest, so the same seed gives another id at another millisecond.
    // Only the field is set; it reaches the store with the next SaveToPlayerPreferences.
    authInstallId = ZRCore::Utils::Crypto::GetHMAC(std::to_string(ZRCore::Utils::TimeUtils::GetEpochTimeMills()),
                                                   std::to_string(seed));
}

bool AuthDetails::SaveAuth(const ResponseObjectHandler& response)
{
    const std::optional<std::string> playerId = response.GetObjectId();
    const std::optional<std::string>& creationKey = response.GetCreationKey();
    // Both values are checked before either field changes, so a rejected answer leaves the login
    // in memory as it was.
    if (!playerId || playerId->empty() || !creationKey || creationKey->empty()) {
        return false;
    }
    authPlayerId = *playerId;
    authCreationKey = *creationKey;
    // Taken afresh from the store, which is its source: SaveToPlayerPreferences does not write
    // this field.
    authResourceVariant = Engine::Preferences::GetString("authResourceVariant");
    // The answer lands in a frame: the writer thread takes the disk, and a quit waits for it.
    SaveToPlayerPreferences(true);
    return true;
}

void AuthDetails::Logout()
{
    // Clears the whole preference store, not just the login's keys. The fields of this object keep
    // their values until they are loaded or set again.
    Engine::Preferences::DeleteAll();
    Engine::Preferences::Save();
}

} // namespace ZRServer::Server
