/*
 * Runs the client side of a back-end API: it queues requests, answers reads from a cache when it
 * can, signs and sends the rest, and passes answers to callbacks. QueueRequest files an item under
 * a key, and the ticker's CheckQueue sends waiting items through AuthRequest.
 * ProcessResponseRecieved then waits for the answer and ends in Settle, SettlePlain, a retry or
 * QueueItemError. The item's status links these steps, since coroutines on either side of a wait
 * read it to see whether they still own the item. Initialise must run before requests are queued,
 * because it creates the cache and the token manager.
 */
#include "server/server.h"

#include "core/json/json.h"
#include "core/logging/debugger.h"
#include "core/server_object/server_object_registry.h"
#include "core/singletons/coroutine_helper.h"
#include "core/time/time_utils.h"
#include "core/utils/application.h"
#include "core/utils/digests.h"
#include "engine/files/resources.h"
#include "engine/math/random.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/threads/thread_pool.h"
#include "platform/configuration.h"
#include "server/http.h"
#include "server/level_requests.h"
#include "server/morva_server_manager.h"
#include "server/object_types.h"
#include "server/request_builders.h"
#include "server/server_events.h"

#include <algorithm>
#include <array>
#include <regex>
#include <utility>

namespace ZRServer::Server {

using ZRCore::Debugging::Debugger;
using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

namespace {

// Device clock in milliseconds, without the server offset. Code that compares against server times
// has to add m_lastServerTimeOffset itself.
std::int64_t DeviceNow()
{
    return ZRCore::Utils::TimeUtils::GetEpochTimeMills();
}

// Masks credentials before writing, so a URI or a whole answer may be passed as it is.
// Debugger::Error and Debugger::Warning are called directly elsewhere and do not pass through
// here; text with a URI or arguments needs RedactForLog at the call.
void Log(const std::string& text)
{
    Debugger::Log(Server::RedactForLog(text), Systems::SERVER);
}

// Text form of a value for a query string. A string is returned bare because JSON encoding would
// put quotes round it; numbers, tables and the like use their JSON text, so 500 becomes "500".
std::string ValueText(const Value& value)
{
    if (const std::string* text = value.As<std::string>()) {
        return *text;
    }
    if (value.IsNull()) {
        return "null";
    }
    return JSON::JsonEncode(value).value_or("null");
}

/// A path part as it may enter a URL: percent-encoded, and never a dot segment or a line break.
std::optional<std::string> PathPart(const std::string& part)
{
    if (part == "." || part == ".." || part.find_first_of("\r\n") != std::string::npos) {
        return std::nullopt;
    }
    return Authentication::UrlEscape(part);
}

/// The status code of an inner answer, when it is a whole number.
std::optional<int> CodeOf(const Table& status)
{
    const Value* code = status.Find("code");
    if (!code) {
        // An absent code still counts as a code, so Settle accepts the shape of the answer. A code
        // of another type, such as the text "200", gives nullopt instead, and Settle then fails
        // the item as malformed.
        return Server::NO_CODE_RETURNED;
    }
    if (const std::int32_t* number = code->As<std::int32_t>()) {
        return *number;
    }
    return std::nullopt;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// A character that can be part of a masked value: anything up to a quote, separator, space, brace or backslash.
bool IsValueChar(char c)
{
    return c != '"' && c != '&' && c != ',' && c != '}' && c != '\\' && !IsSpace(c);
}

/// ASCII only, as in the C locale that the log is written in.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Whether `word`, in lower case, starts at `at`, whatever the case there.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    // Requires at <= text.size(): the subtraction is unsigned and would wrap to a huge number
    // otherwise. Callers pass either an index inside the text or the end of a name already matched
    // in it.
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

/// Where the value after a credential's name begins, when one follows it: `name": "`, `name=`, `name%22%3A%22`
/// (a quoted JSON text in a query) or `name ` (a header such as "Bearer TOKEN"), with backslashes of JSON inside JSON.
std::optional<std::size_t> ValueAfter(std::string_view text, std::size_t at)
{
    // A value needs at least one character that can be masked. An empty one, as in `payload=&x=1`,
    // gives nullopt and the text stays as it is.
    const auto valueAt = [&text](std::size_t from) -> std::optional<std::size_t> {
        return from < text.size() && IsValueChar(text[from]) ? std::optional(from) : std::nullopt;
    };
    const auto skip = [&text](std::size_t from, char c) {
        return from < text.size() && text[from] == c ? from + 1 : from;
    };
    const auto skipSpaces = [&text](std::size_t from) {
        while (from < text.size() && IsSpace(text[from])) {
            ++from;
        }
        return from;
    };
    // Steps over the optional closing quote of a JSON key, with its backslash when the JSON is
    // nested. For `"access_token": "abc"` the scan starts at the quote after the name, reaches the
    // colon, then passes the space and the opening quote and returns the index of `a`.
    std::size_t next = skipSpaces(skip(skip(at, '\\'), '"'));
    if (next < text.size() && (text[next] == ':' || text[next] == '=')) {
        if (const std::optional<std::size_t> value = valueAt(skip(skip(skipSpaces(next + 1), '\\'), '"'))) {
            return value;
        }
    }
    if (StartsWithNoCase(text, at, "%22%3a%22")) {
        // The 9 is the length of the encoded `":"` separator just matched, so the value starts
        // right behind it.
        if (const std::optional<std::size_t> value = valueAt(at + 9)) {
            return value;
        }
    }
    // The last form needs at least one space after the name. Without that test a longer word that
    // merely begins with a credential's name, such as "receipts", would have its tail masked.
    next = skipSpaces(at);
    return next > at ? valueAt(next) : std::nullopt;
}

} // namespace

Server::Server() = default;

// The ticker and the tasks hold a plain pointer to this object, so they are stopped before it
// goes; a coroutine resumed later would use freed memory. The callback is cleared for the same
// reason, as its lambda captures this.
Server::~Server()
{
    Events::ServerEvents::NewPlayer.Unsubscribe(this, &Server::OnPlayerConnected);
    m_ticker.Stop();
    for (Engine::TaskHandle& task : m_tasks) {
        task.Stop();
    }
    Requests::PlayersRequest::SetNewUserCreatedServerCallback(nullptr);
}

// Used for both the HTTP status of plain requests and the code inside a decoded answer, so a new
// success code added here affects SettlePlain and Settle alike.
bool Server::CheckStatusCodeSuccess(int code)
{
    return code == REQUEST_SUCCESS || code == CREATE_SUCCESS || code == UPDATE_SUCCESS || code == AUTH_SUCCESS;
}

// Replaces the value after each recognised credential name with three asterisks and keeps the
// rest. `access_token=abc&x=1` becomes `access_token=***&x=1`: the name matches at 0, the value
// starts at 13, and the scan stops at the `&` at 16. A new kind of credential must be added to
// NAMES; entries there are in lower case, because StartsWithNoCase lowers only the text.
std::string Server::RedactForLog(std::string_view text)
{
    // Credentials in a query, a form, a JSON text or a header. One pass over the text, since whole answers are
    // logged: the name of a credential, what separates it from its value, and the value up to its end.
    static constexpr std::string_view NAMES[] = {
        "request_data_hash", "creation_key",        "authcreationkey", "access_token", "refresh_token", "client_secret",
        "password",          "google_play_receipt", "payload",         "receipt",      "bearer"};
    // Most of an answer holds no name's first letter at all: those characters are passed over by one table look-up.
    static constexpr std::array<bool, 256> FIRSTS = [] {
        std::array<bool, 256> firsts{};
        for (std::string_view name : NAMES) {
            const auto letter = static_cast<unsigned char>(name.front());
            firsts[letter] = true;
            if (letter >= 'a' && letter <= 'z') {
                // Marks the capital as well, since the table is looked up with the raw character
                // before any lowering: 'a' also sets 'A', so "Access_Token" is not passed over.
                firsts[letter - 'a' + 'A'] = true;
            }
        }
        return firsts;
    }();
    std::string redacted;
    redacted.reserve(text.size());
    // Text before this index has already been written to the result, masked where needed.
    // Stretches without credentials are therefore copied in one piece when the next mask, or the
    // end, is reached.
    std::size_t copied = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (!FIRSTS[static_cast<unsigned char>(text[at])]) {
            ++at;
            continue;
        }
        std::optional<std::size_t> value;
        const char first = Lower(text[at]);
        for (std::string_view name : NAMES) {
            if (name.front() != first) {
                continue;
            }
            // The assignment inside the condition is intended: a name counts only if a value
            // follows it. If none does, value stays empty, the other names are tried, and the scan
            // moves on by one character.
            if (StartsWithNoCase(text, at, name) && (value = ValueAfter(text, at + name.size()))) {
                break;
            }
        }
        if (!value) {
            ++at;
            continue;
        }
        std::size_t end = *value;
        while (end < text.size() && IsValueChar(text[end])) {
            ++end;
        }
        redacted.append(text.substr(copied, *value - copied)).append("***");
        copied = end;
        // Resumes behind the masked value, so a credential name that occurs inside a value is not
        // looked at again. The value has at least one character, which guarantees progress.
        at = end;
    }
    return redacted.append(text.substr(copied));
}

// Sets up the server in an order that matters: environment and address, stored credentials, object
// types, ticker, then the cache. The plugin may be null, in which case its types and its hooks are
// left out.
void Server::Initialise(ZRMorva::MorvaServerManager* plugin)
{
    m_serverInterface = plugin;
    m_serverCache = std::make_unique<ServerCache>(this, Engine::Paths::DataDirectory());
    m_authTokenManager = std::make_unique<Authentication::AuthTokenManager>();
    Events::ServerEvents::NewPlayer.Subscribe(this, &Server::OnPlayerConnected);

    int environment = Engine::Preferences::GetInt(ENVIRONMENT_KEY, 0);
    // Valid stored numbers run from 1 to NUM - 1. The default of 0 stands for "nothing stored", so
    // a first start and an out-of-range number both end as LIVE, which is written back.
    if (environment <= 0 || environment >= static_cast<int>(ServerEnviromentID::NUM)) {
        environment = static_cast<int>(ServerEnviromentID::LIVE);
        Engine::Preferences::SetInt(ENVIRONMENT_KEY, environment);
    }
    m_currentEnviroment = static_cast<ServerEnviromentID>(environment);
    SetURLForEnviroment();

    m_authDetails.LoadFromPlayerPreferences();
    if (m_authDetails.authInstallId.empty()) {
        Log("NewInstall()");
        // The product is at most 100000000, which fits a 32-bit integer. The install id is made
        // once and saved; later starts find it and skip this branch.
        const auto seed = static_cast<std::int32_t>(Engine::Random::Range(0.0f, 1.0f) * 100000000.0f);
        m_authDetails.initAuthInstallId(seed);
        m_authDetails.authGameEditionId = "android";
        m_authDetails.SaveToPlayerPreferences();
    } else if (!m_authDetails.authPlayerId.empty()) {
        // Without a player the credentials are empty; the token manager starts when the player is created.
        m_authTokenManager->Init(*this);
    }

    if (plugin) {
        plugin->RegisterServerObjects();
    }
    Requests::RegisterServerObjectTypes();
    // The game's level types are registered before the cache is read, so that a rebuild keeps the levels.
    GameRequests::RegisterLevelTypes();

    // Set before the ticker is started, because its loop ends as soon as it finds this flag false.
    m_queueActive = true;
    m_ticker = ZRCore::Utils::CoroutineHelper::Instance()->Run(Ticker(this));
    // Must be filled before LoadVersionAndCache, which hands the list to the cache on a version
    // change. Succeed uses the same list to decide which arriving objects are written to disk at
    // once.
    m_objectTypesToKeepInCache = {"base_inventory", "bank"};
    LoadVersionAndCache();
    Requests::PlayersRequest::SetNewUserCreatedServerCallback(
        [this](const ResponseObjectHandler& response) { return SaveNewPlayerCreatedAuthDetails(response); });
}

// Loads the cache as it stands when the app version is unchanged; otherwise has it cleaned,
// keeping the listed object types, and records the new version. An empty stored version marks a
// new installation.
void Server::LoadVersionAndCache()
{
    const std::string appVersion = ZRCore::Utils::Application::GetApplicationVersion();
    const std::string stored = m_authDetails.authGameEditionVersion;
    if (!stored.empty() && stored == appVersion) {
        Log("Server::OnApplicationLoad application version the same");
        m_serverCache->LoadCache();
        return;
    }
    Log("Server::OnApplicationLoad new application version: " + appVersion + " from version: " + stored);
    m_isNewInstallation = stored.empty();
    if (m_isNewInstallation) {
        // The key holds the earliest version known for this installation. A new install writes the
        // current version; an update fills in the previous one only if the key is missing, and an
        // existing entry is left alone.
        Engine::Preferences::SetString(INSTALLED_ON_VERSION_KEY, appVersion);
    } else if (!Engine::Preferences::HasKey(INSTALLED_ON_VERSION_KEY)) {
        Engine::Preferences::SetString(INSTALLED_ON_VERSION_KEY, stored);
    }
    std::vector<std::string> diffs;
    // Version diffs are collected only for an update while requests are frozen. In other cases the
    // cache receives an empty list.
    if (!m_isNewInstallation && GetRequestsFrozen()) {
        const std::string text = Engine::Resources::ReadText("Configs/Diffs/DiffVersions").value_or("");
        std::size_t start = 0;
        // The <= lets the last line through when no newline ends it; start then becomes size + 1
        // and the loop stops. An empty text gives a single empty line, which the pattern rejects.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // A line that is no dotted version cannot be compared and is skipped.
            static const std::regex VERSION(R"(\d+(\.\d+)*)");
            if (std::regex_match(line, VERSION) && ZRCore::Utils::Application::PrecedesVersion(stored, line)) {
                // Collects the versions that come after the stored one. With 1.2.0 stored, a
                // listed 1.3.0 is taken and 1.1.0 is not. The app's own version is not used as an
                // upper limit.
                diffs.push_back(line);
            }
            start = end + 1;
        }
    }
    m_isNewVersion = true;
    m_serverCache->CleanAndLoadCache(m_objectTypesToKeepInCache, diffs);
    if (m_serverInterface && m_serverInterface->OverwriteGameIdOnUpdate()) {
        m_authDetails.authGameEditionId = "quillo";
    }
    // Saved only after the cache has been rebuilt. If the app dies before this point, the old
    // version is still stored and the next start takes the rebuild branch again.
    m_authDetails.authGameEditionVersion = appVersion;
    m_authDetails.SaveToPlayerPreferences();
}

// Only LIVE has its own host; the other environments share the test host. The address is made to
// end in a slash because CreateAuthURLPrefix appends the endpoint directly to it. An empty setting
// stays empty.
void Server::SetURLForEnviroment()
{
    const bool live = m_currentEnviroment == ServerEnviromentID::LIVE;
    m_baseURI = Platform::Configuration::GetString(live ? "hosts.backendLive" : "hosts.backendTest");
    if (!m_baseURI.empty() && m_baseURI.back() != '/') {
        m_baseURI += '/';
    }
    Log("SetURLForEnviroment() baseURI: " + m_baseURI);
}

std::int64_t Server::GetServerAdjustedEpochTimeMills() const
{
    return DeviceNow() + m_lastServerTimeOffset;
}

// Joins base, endpoint, object and action, escaping each part on its own. Endpoint "players/data",
// object "7" and action "get" give the base followed by players/data/7/get. One refused part makes
// the whole result nullopt, so callers have to check it.
std::optional<std::string> Server::CreateAuthURLPrefix(const std::optional<std::string>& endpoint,
                                                       const std::optional<std::string>& object,
                                                       const std::optional<std::string>& action) const
{
    std::string url = m_baseURI;
    if (endpoint) {
        // The endpoint is the builder's own path, whose slashes are meant; its parts are checked one by one.
        std::size_t start = 0;
        while (start <= endpoint->size()) {
            const std::size_t end = std::min(endpoint->find('/', start), endpoint->size());
            const std::optional<std::string> part = PathPart(endpoint->substr(start, end - start));
            if (!part) {
                return std::nullopt;
            }
            url += (start == 0 ? "" : "/") + *part;
            start = end + 1;
        }
    }
    for (const std::optional<std::string>* extra : {&object, &action}) {
        // An object or action that is present but empty is left out, so no stray slash is added
        // for it.
        if (*extra && !(*extra)->empty()) {
            const std::optional<std::string> part = PathPart(**extra);
            if (!part) {
                return std::nullopt;
            }
            url += "/" + *part;
        }
    }
    return url;
}

// Builds the key that identifies a request for both the queue and the cache, from its address and
// arguments. A ready-made argument string takes precedence over the argument table. It has to run
// before AuthRequest, which adds a query to the uri of a GET.
std::string Server::CreateQueueKey(const QueueItem& item) const
{
    const std::string text = item.request.requestData.argsString
                                 ? *item.request.requestData.argsString
                                 : JSON::JsonEncode(item.request.requestData.args).value_or("");
    if (text.empty()) {
        Debugger::Error("Server::CreateQueueKey() encodedArgs is null: " +
                        ZRCore::Debugging::Debugger::ServerObjectAsString(&item.request.requestData.args));
        return "";
    }
    return ZRCore::Utils::Crypto::GetHMAC(item.uri, text);
}

// Answers from the cache, joins a request already waiting, or adds a new entry, and returns the
// key; nothing is sent here. A fresh cached answer calls finished before this method returns, so
// the caller must be ready for that. A stale one goes to the cache callback, and the request
// continues to the queue. A refused path calls error and returns an empty string.
std::string Server::QueueRequest(Request request, std::string group, ErrorCallback error, ResponseCallback finished,
                                 ResponseCallback cache, std::int64_t cacheTime, float responseTimeout)
{
    Log("QueueRequest() Starting to Process Request for Queue or Cache: " + request.uriObject.value_or("") + ", " +
        request.action.value_or(""));
    request.utcOffset = m_lastServerTimeOffset;
    // Read before the request is moved into the item below. Without a player only a request with
    // forceDoRequest may be queued, though the cache is still consulted for the others.
    const bool allowed = request.forceDoRequest || !m_authDetails.authPlayerId.empty();
    if (!m_queueActive) {
        Debugger::Error("QueueRequest called on server before queue is active");
    }
    std::optional<std::string> url = request.urlOverride;
    if (!url) {
        url = CreateAuthURLPrefix(request.endpoint, request.uriObject, request.action);
    }
    if (!url) {
        // An id or code that would change the path fails the request here, before anything is sent.
        Debugger::Error("QueueRequest() refused a path part that is a dot segment or holds a line break");
        if (error) {
            error(Table{{"code", NO_CODE_RETURNED}, {"status", "The request's path is not valid"}});
        }
        return "";
    }

    auto item = std::make_shared<QueueItem>();
    item->creationTimeStamp = DeviceNow();
    item->uri = *url;
    item->request = std::move(request);
    item->cacheTimeout = cacheTime;
    item->responseTimeout = responseTimeout;
    // Holds one entry per caller. Later callers of the same request are appended here and share
    // the outcome.
    item->callbacks.push_back({std::move(finished), std::move(error), std::move(cache), std::move(group)});
    item->cacheKey = CreateQueueKey(*item);

    // Only a read may be answered from the cache: a purchase or an update must reach the back end.
    const bool cacheable = item->request.method == "GET";
    if (std::shared_ptr<ResponseObjectHandler> cached =
            cacheable ? m_serverCache->GetCachedObjectHandler(*item) : nullptr) {
        item->request.cachedTimestamp = cached->GetCreationTime();
        cached->SetWriteToDisk(item->request.cacheToDisk);
        // Age is measured on the server's clock. With a creation time of 10000, an adjusted time
        // of 12500 and a cacheTime of 3000, the age is 2500 and the answer is fresh; at exactly
        // 3000 it is not.
        const std::int64_t age = DeviceNow() + m_lastServerTimeOffset - cached->GetCreationTime();
        // An answer from the future is no fresh answer.
        bool fresh = age >= 0 && age < cacheTime;
        if (GetRequestsFrozen() && !item->request.ignoreFrozenRequestsFlag) {
            // While requests are frozen nothing would be sent to replace the cached answer, so it
            // serves whatever its age.
            fresh = true;
        }
        if (fresh) {
            item->status = QueueStatus::FINISHED;
            Log("QueueRequest() Handled request with cache, not added to queue: " +
                item->request.uriObject.value_or("") + ", " + item->request.action.value_or(""));
            if (item->callbacks.front().finished) {
                item->callbacks.front().finished(cached);
            }
            return item->cacheKey;
        }
        if (item->callbacks.front().cache) {
            // An exception from the early cache callback is logged and dropped, so that the
            // request is still queued below.
            try {
                item->callbacks.front().cache(cached);
            } catch (const std::exception& exception) {
                Debugger::Error("Error calling a cache callback for cached object: " + RedactForLog(item->uri) +
                                ", message: " + exception.what());
            }
        }
    }
    if (!allowed || (GetRequestsFrozen() && !item->request.ignoreFrozenRequestsFlag)) {
        return item->cacheKey;
    }
    Log("\"QueueRequest() Added request to Queue: " + item->request.uriObject.value_or("") + ", " +
        item->request.action.value_or("") + ", " + item->request.uriObject.value_or(""));
    const auto held = m_requestQueue.find(item->cacheKey);
    if (held != m_requestQueue.end() && held->second->status != QueueStatus::FINISHED &&
        held->second->status != QueueStatus::ERROR && held->second->status != QueueStatus::CANCELED &&
        held->second->status != QueueStatus::TIMEOUT) {
        // The same request is still waiting or under way, so this caller joins it and one send
        // serves both. The new item is discarded: flags and timeout of the entry already held
        // apply to the joined caller too. An entry that has ended is replaced instead.
        held->second->callbacks.push_back(std::move(item->callbacks.front()));
    } else {
        m_requestQueue[item->cacheKey] = item;
    }
    return item->cacheKey;
}

// Every wait below is a named awaiter: g++ 12 destroys the temporaries of a co_await expression twice.

Engine::Task Server::Ticker(Server* self)
{
    // Waits first and checks afterwards, so the first pass comes one refresh interval after the
    // start.
    while (self->m_queueActive) {
        Engine::WaitAwaiter tick = Engine::WaitRealSeconds(QUEUE_REFRESH_TIME);
        co_await tick;
        self->CheckQueue();
    }
}

// One pass over the queue: sends what is new or due again and leaves requests under way alone.
// With no network or during a pause it does nothing, and items keep their status for a later pass.
void Server::CheckQueue()
{
    const bool hasInternet = Engine::Network::IsReachable();
    if (hasInternet != m_hasInternet) {
        m_hasInternet = hasInternet;
        Log(std::string("QueueTicker() has internet changed to: ") + (hasInternet ? "True" : "False"));
    }
    if (!hasInternet || m_queuePaused || m_requestQueue.empty()) {
        return;
    }
    bool allDone = true;
    // A send may add to or replace queue entries; walk a copy.
    const std::map<std::string, std::shared_ptr<QueueItem>> items = m_requestQueue;
    for (const auto& [key, item] : items) {
        // Tested again for each item because handling one may pause the queue; the remaining items
        // then wait.
        if (m_queuePaused) {
            allDone = false;
            break;
        }
        // Items that need a token are held back here rather than failed, and go out on the first
        // pass that finds one.
        if (item->request.requiresAuthToken && m_authTokenManager->GetAccessToken().empty()) {
            Log("[Keycloak] Auth Token is not available, delaying the URI:" + item->uri);
            allDone = false;
            continue;
        }
        switch (item->status) {
        case QueueStatus::NEW_REQUEST:
        case QueueStatus::REPEAT:
        case QueueStatus::REFRESH:
            // An exception from one send is logged so that the other items still get their turn.
            try {
                AuthRequest(item);
            } catch (const std::exception& exception) {
                Debugger::Error(std::string("CheckQueue() error calling AuthRequest: ") + exception.what());
            }
            allDone = false;
            break;
        case QueueStatus::IN_PROGRESS:
            allDone = false;
            break;
        default:
            break;
        }
    }
    // Ended entries stay in the map until a pass finds nothing left to do. A pass that tried to
    // send has set allDone to false, so entries added by a callback during a send are not lost to
    // this clear.
    if (allDone) {
        Log("CheckQueue() clearing request queue");
        m_requestQueue.clear();
    }
}

// Builds the identification fields sent with a request. It also changes the request: the uri is
// stored in its data and a newly computed hash is kept in requestHash.
Table Server::CreateAuthPayload(Request& request, const std::string& uri)
{
    Log("CreateAuthPayload() request.method: " + request.method + ", URI: " + uri);
    Table payload;
    payload.Set("install_id", m_authDetails.authInstallId);
    payload.Set("game_id", "quillo");
    payload.Set("game_edition_id", m_authDetails.authGameEditionId);
    payload.Set("game_edition_version", ZRCore::Utils::Application::GetApplicationVersion());
    payload.Set("auth_resource_variant", m_authDetails.authResourceVariant);
    payload.Set("utc_offset", request.utcOffset);
    request.requestData.uri = uri;
    const std::string requestData = request.requestData.GetJson();
    payload.Set("request_data", requestData);
    // The hash covers the exact text sent as request_data. One already present, from the caller or
    // an earlier send, is used again. Without a creation key, as before a player exists, the field
    // is left out.
    if (request.requestHash) {
        payload.Set("request_data_hash", *request.requestHash);
    } else if (!m_authDetails.authCreationKey.empty()) {
        request.requestHash = ZRCore::Utils::Crypto::GetHMAC(m_authDetails.authCreationKey, requestData);
        payload.Set("request_data_hash", *request.requestHash);
    }
    if (!m_authDetails.authPlayerId.empty()) {
        payload.Set("auth_player_id", m_authDetails.authPlayerId);
    }
    return payload;
}

// Turns a table into a query string with both names and values escaped, so an & or = inside a
// value cannot split it. A game_id of "quillo" and a utc_offset of 500 give the pairs
// game_id=quillo and utc_offset=500 joined by &. An empty table gives an empty string.
std::string Server::SerializePayload(const Table& payload)
{
    std::string query;
    for (const auto& [key, value] : payload) {
        if (!query.empty()) {
            query += '&';
        }
        query += Authentication::UrlEscape(key) + "=" + Authentication::UrlEscape(ValueText(value));
    }
    return query;
}

// Performs one send of an item, first or repeated, and starts the coroutines that watch for the
// answer and the timeout. It returns without waiting for either.
void Server::AuthRequest(const std::shared_ptr<QueueItem>& item)
{
    Request& request = item->request;
    Log("AuthRequest() begin process queueItem.request.method: " + request.method + ", URI: " + item->uri +
        ", Status: " + QueueStatusName(item->status));
    std::optional<Table> payload;
    if (IsMorvaRequest(request)) {
        // The address is built anew for each send instead of from item->uri, which already carries
        // a query after a first GET. This also picks up a base address changed by ProcessRedirect.
        const std::optional<std::string> base =
            CreateAuthURLPrefix(request.endpoint, request.uriObject, request.action);
        if (!base) {
            QueueItemError(item, Table{{"code", NO_CODE_RETURNED}, {"status", "The request's path is not valid"}});
            return;
        }
        payload = CreateAuthPayload(request, *base);
        if (request.unAuthPayload) {
            for (const auto& [key, value] : *request.unAuthPayload) {
                payload->Set(key, value);
            }
        }
        // A GET carries the whole payload in its query. Other methods put the payload in the body
        // and only the player id, if there is one, in the address.
        if (request.method == "GET") {
            item->uri = *base + "?" + SerializePayload(*payload);
        } else if (!m_authDetails.authPlayerId.empty()) {
            item->uri = *base + "?auth_player_id=" + Authentication::UrlEscape(m_authDetails.authPlayerId);
        } else {
            item->uri = *base;
        }
    } else {
        // Relies on a request of this kind having a urlOverride. It gets no payload, so its body
        // is either argsString or an empty table.
        item->uri = *request.urlOverride;
    }
    item->status = QueueStatus::IN_PROGRESS;
    Log("AuthRequest() ready queueItem.request.method: " + request.method + ", URI: " + item->uri +
        ", Status: " + QueueStatusName(item->status));

    const std::string method = request.doHeadRequest ? "HEAD" : request.method;
    std::shared_ptr<HTTP::Request> http;
    if (method == "GET" || method == "HEAD") {
        http = std::make_shared<HTTP::Request>(method, item->uri);
    } else if (request.requestData.argsString) {
        http = std::make_shared<HTTP::Request>(method, item->uri, *request.requestData.argsString);
    } else {
        http = std::make_shared<HTTP::Request>(method, item->uri, payload ? *payload : Table());
    }
    // Numbers this send so that its timer can recognise it. If send 1 is retried as send 2 before
    // its time is up, the first timer wakes, sees sendCount 2 and leaves the item alone.
    const int send = ++item->sendCount;
    if (item->responseTimeout > 0) {
        m_tasks.push_back(ZRCore::Utils::CoroutineHelper::Instance()->Run(TimeoutRequest(this, item, send)));
    }
    // Zero records that this send carried no token. CheckServerKnownErrors renews a token only for
    // a nonzero generation, so the value is reset before each send.
    item->tokenGeneration = 0;
    if (request.requiresAuthToken) {
        const std::string token = m_authTokenManager->GetAccessToken();
        if (!token.empty()) {
            http->AddHeader("Authorization", "Bearer " + token);
            item->tokenGeneration = m_authTokenManager->TokenGeneration();
        }
    }
    auto done = std::make_shared<bool>(false);
    // The callback owns nothing but the shared flag, so it may fire after the item or this server
    // has gone. The coroutine started next notices the flag and does the real work.
    http->Send([done](HTTP::Request&) { *done = true; });
    m_tasks.push_back(ZRCore::Utils::CoroutineHelper::Instance()->Run(ProcessResponseRecieved(this, http, item, done)));
    // Drops the handles of coroutines that have ended, so the list does not grow with each send.
    std::erase_if(m_tasks, [](const Engine::TaskHandle& task) { return !task.IsRunning(); });
}

Engine::Task Server::TimeoutRequest(Server* self, std::shared_ptr<QueueItem> item, int send)
{
    Engine::WaitAwaiter timeout = Engine::WaitRealSeconds(item->responseTimeout);
    co_await timeout;
    // Acts only if this very send is still unanswered. The new status also makes
    // ProcessResponseRecieved ignore an answer that comes in later.
    if (item->status == QueueStatus::IN_PROGRESS && item->sendCount == send) {
        item->status = QueueStatus::TIMEOUT;
        for (const QueueCallbacks& caller : item->callbacks) {
            if (caller.error) {
                caller.error(Table{{"code", REQUEST_TIMEOUT}, {"status", "Max specified timeout reached"}});
            }
        }
    }
    (void)self;
}

Engine::WaitAwaiter Server::DecodeOnWorker(std::shared_ptr<std::string> text, std::shared_ptr<Value> result,
                                           std::shared_ptr<bool> ok)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The worker writes result and ok first and then stores the flag with release order; the
    // acquire load in the wait makes both visible to the waiting side. Shared ownership keeps the
    // buffers alive even if the waiting coroutine is stopped. Callers must not read them before
    // the wait ends.
    Engine::ThreadPool::Shared().Run([text, result, ok, done] {
        *result = JSON::JsonDecode(*text, *ok);
        done->store(true, std::memory_order_release);
    });
    return Engine::WaitUntil([done] { return done->load(std::memory_order_acquire); });
}

// Takes one send from arrival to outcome. The checks run from cheap to costly: late answer, paused
// queue, known HTTP errors, no connection, and only then the two decodes. The http parameter keeps
// the request, and with it the response reference, alive across the waits.
Engine::Task Server::ProcessResponseRecieved(Server* self, std::shared_ptr<HTTP::Request> http,
                                             std::shared_ptr<QueueItem> item, std::shared_ptr<bool> done)
{
    Engine::WaitAwaiter answered = Engine::WaitUntil([done] { return *done; });
    co_await answered;
    HTTP::Response& response = http->response();
    const int httpStatus = response.status();
    const std::optional<std::string> text = response.Text();
    Log("ProcessResponseRecieved() method: " + item->request.method + ", URI: " + item->uri +
        ", Status: " + QueueStatusName(item->status) + ", HTTP status: " + std::to_string(httpStatus) +
        ", timeout: " + std::to_string(item->responseTimeout) + ", text: " + text.value_or(""));
    if (item->status != QueueStatus::IN_PROGRESS) {
        co_return; // timed out meanwhile
    }
    const bool morva = IsMorvaRequest(item->request);
    if (morva) {
        // An answer that arrives during a pause is not evaluated; the item is sent again once the
        // pause is over. The retry is forced, so the limit does not apply.
        if (self->m_queuePaused) {
            self->RetryQueueItem(item, true);
            co_return;
        }
        if (self->CheckServerKnownErrors(*http, item)) {
            Debugger::Error("ProcessResponseRecieved() CheckServerKnownErrors returned true");
            co_return;
        }
    }
    // Reached only by requests outside IsMorvaRequest, since CheckServerKnownErrors has already
    // dealt with this case for the others. Here the retry is not forced and MAX_RETRIES counts.
    if (httpStatus == 0 && !text) {
        Log("ProcessResponseRecieved() No response, retry queue item.");
        self->RetryQueueItem(item, false);
        co_return;
    }
    if (!morva) {
        self->SettlePlain(item, httpStatus);
        co_return;
    }

    // Both decodes run on the shared worker threads, so a large answer never holds up a frame; a simulated frame
    // waits for them, so a run repeats.
    auto outer = std::make_shared<Value>();
    auto outerOk = std::make_shared<bool>(false);
    Engine::WaitAwaiter outerDecoded = DecodeOnWorker(std::make_shared<std::string>(text.value_or("")), outer, outerOk);
    co_await outerDecoded;
    const Table* outerTable = *outerOk ? outer->As<Table>() : nullptr;
    if (!outerTable) {
        self->QueueItemError(item, Table{{"code", httpStatus}, {"status", response.message()}});
        co_return;
    }
    // A message at the top level marks a failure reported outside the inner answer. For a message
    // of "Forbidden" with status 403 the item fails with code 403; if status is no whole number,
    // the HTTP status is used.
    if (const Value* message = outerTable->Find("message")) {
        const std::int32_t* code = (*outerTable)["status"].As<std::int32_t>();
        self->QueueItemError(item, Table{{"code", code ? *code : httpStatus},
                                         {"status", message->IsString() ? *message->As<std::string>() : ""}});
        co_return;
    }
    auto inner = std::make_shared<Value>();
    auto innerOk = std::make_shared<bool>(false);
    // The real answer is a JSON text stored as a string inside the outer JSON, hence the second
    // decode. If the field is missing or no string, innerOk stays false and the item fails below.
    if (const std::string* innerText = (*outerTable)["response"].As<std::string>()) {
        Engine::WaitAwaiter innerDecoded = DecodeOnWorker(std::make_shared<std::string>(*innerText), inner, innerOk);
        co_await innerDecoded;
    }
    if (!*innerOk || !inner->IsTable()) {
        *inner = Value();
    }
    Table* answer = inner->As<Table>();
    if (!answer) {
        Debugger::Error("UNABLE TO PARSE RESPONSE! This shouldn't happen");
        self->QueueItemError(item, Table{{"code", httpStatus}, {"status", response.message()}});
        co_return;
    }
    self->Settle(item, *answer, httpStatus, response.message());
}

// Judges by the HTTP status alone. Success passes nullptr to finished, so callbacks of such
// requests must not expect an answer object.
void Server::SettlePlain(const std::shared_ptr<QueueItem>& item, int httpStatus)
{
    if (CheckStatusCodeSuccess(httpStatus)) {
        item->status = QueueStatus::FINISHED;
        for (const QueueCallbacks& caller : item->callbacks) {
            if (caller.finished) {
                caller.finished(nullptr);
            }
        }
    } else {
        QueueItemError(item, Table{{"code", httpStatus}});
    }
}

void Server::Settle(const std::shared_ptr<QueueItem>& item, Table& answer, int httpStatus,
                    const std::string& httpMessage)
{
    const Table* status = std::as_const(answer)["status"].As<Table>();
    Value* resourcesValue = answer.Find("resources");
    Table* resources = resourcesValue ? resourcesValue->As<Table>() : nullptr;
    const Value* time = answer.Find("time");
    // The time may be missing, but if present it has to be an integer of either width; a time
    // given as text fails the item.
    const bool timeOk = !time || time->As<std::int64_t>() || time->As<std::int32_t>();
    const std::optional<int> code = status ? CodeOf(*status) : std::nullopt;
    if (!status || !resources || !timeOk || !code) {
        // A missing or wrongly typed status, resources or time fails the item.
        Debugger::Error("NO STATUS OR RESPONSE IN HTTP RESPONSE!!! This shouldn't happen");
        QueueItemError(item, Table{{"code", httpStatus}, {"status", httpMessage}});
        return;
    }
    if (time) {
        const std::int64_t serverTime =
            time->As<std::int64_t>() ? *time->As<std::int64_t>() : *time->As<std::int32_t>();
        // Kept even when the answer goes on to report an error. With a server time of 1000500 and
        // a device time of 1000000 the offset is 500, and later device times are shifted by that
        // amount.
        m_lastServerTimeOffset = serverTime - DeviceNow();
    }
    if (CheckStatusCodeSuccess(*code)) {
        Succeed(item, std::move(*resources));
    } else if (*code == NOTHING) {
        // Neither success nor failure has no place in a well-formed answer: the item fails.
        QueueItemError(item, Table{{"code", NOTHING}, {"status", "The answer carries status code 0"}});
    } else {
        const std::string* message = (*status)["message"].As<std::string>();
        QueueItemError(
            item, Table{{"code", *code}, {"status", message ? *message : std::string()}, {"resources", *resources}});
    }
}

// Stores the resources in the cache, saves the kept types and then informs the callers. Callbacks
// run last, so they find the cache already updated.
void Server::Succeed(const std::shared_ptr<QueueItem>& item, Table resources)
{
    // Set before any callback runs. A callback that queues the same request then gets a new entry;
    // otherwise it would be appended to the very list being walked below, which can invalidate the
    // loop.
    item->status = QueueStatus::FINISHED;
    const Table* extra = std::as_const(resources)["extra_data"].As<Table>();
    const bool frozen = extra && extra->Contains("freeze_requests");
    // The flag follows the latest successful answer: one without freeze_requests lifts the freeze
    // again. Preferences are written only on a change. This has to be read before resources is
    // moved away below.
    if (frozen != m_authDetails.freezeRequests) {
        m_authDetails.freezeRequests = frozen;
        m_authDetails.SaveToPlayerPreferences();
    }
    if (frozen) {
        Debugger::Error("A/B TEST DETECTED, ALL NON ESSENTIAL REQUESTS ARE FROZEN");
        if (!item->request.ignoreFrozenRequestsFlag) {
            return;
        }
    }
    if (item->dependantObject) {
        if (const std::optional<std::string> id = item->dependantObject->GetObjectID()) {
            // Removed before the new answer is stored. In the other order, an object with the same
            // id brought by this answer would be removed along with the old one.
            m_serverCache->RemoveObject(*id);
        }
    }
    std::shared_ptr<ResponseObjectHandler> answer = m_serverCache->CreateObjectHandler(std::move(resources), *item);
    if (item->request.hitCacheSearch && item->request.hitCacheSearch->includeInServerResponse) {
        answer->SearchCache(item->request.hitCacheSearch, item->request.helperCacheSearch);
    }
    // The kept types (the bank and the inventory) always reach the cache file, ahead of any later save: the journal
    // that produced them is already cleared, and its own save waits for this one.
    bool keptArrived = false;
    for (const std::vector<std::string>* ids : {&answer->GetHitIds(), &answer->GetHelperIds()}) {
        for (const std::string& id : *ids) {
            const std::shared_ptr<CacheItem> cached = m_serverCache->GetObject(id);
            // Only a ServerObjectDocument has the objectType that is compared with the kept list;
            // cached objects of other classes give null and are skipped.
            const auto* document =
                cached ? dynamic_cast<const Requests::ServerObjectDocument*>(cached->objectData.get()) : nullptr;
            if (document && std::find(m_objectTypesToKeepInCache.begin(), m_objectTypesToKeepInCache.end(),
                                      document->objectType) != m_objectTypesToKeepInCache.end()) {
                cached->objectData->SetWriteToDisk();
                keptArrived = true;
            }
        }
    }
    if (keptArrived) {
        m_serverCache->WriteOutSerializeCacheBehind();
    }
    for (const QueueCallbacks& caller : item->callbacks) {
        if (!caller.finished) {
            continue;
        }
        // Each callback is guarded on its own, so an exception from one caller does not keep the
        // answer from the others.
        try {
            caller.finished(answer);
        } catch (const std::exception& exception) {
            Debugger::Error("Error calling a success callback for uri: " + RedactForLog(item->uri) + ", message: " +
                            exception.what() + ", Function: " + item->request.method + ", StackTrace: ");
        }
    }
}

// Handles HTTP states that concern the whole queue or the connection. True means the answer has
// been dealt with and the caller must stop; false means it should be processed as usual. The body
// is not decoded for this.
bool Server::CheckServerKnownErrors(HTTP::Request& http, const std::shared_ptr<QueueItem>& item)
{
    const int status = http.response().status();
    Log("CheckServerKnownErrors() request.response.status: " + std::to_string(status));
    const std::optional<std::string> text = http.response().Text();
    if (status == 0 && (!text || text->empty())) {
        Debugger::Error("CheckServerKnownErrors() - No connection");
        RetryQueueItem(item, true);
        return true;
    }
    switch (status) {
    case PROCESSING:
        Debugger::Error(
            "CheckServerKnownErrors() - Processing. Pausing queue. Will try again after a cool down period");
        ProcessProcessing();
        RetryQueueItem(item, true);
        return true;
    case LIVE_REDIRECT_ERROR:
        // Without a player the client moves on to another environment and tries there at once.
        // With a player it keeps its environment and waits for a cool-down.
        if (m_authDetails.authPlayerId.empty()) {
            Debugger::Error("CheckServerKnownErrors() - Live redirect");
            ProcessRedirect();
        } else {
            Debugger::Error("CheckServerKnownErrors() - Live redirect, user has PlayerID");
            ProcessProcessing();
        }
        RetryQueueItem(item, true);
        return true;
    case VERSION_ERROR:
        Debugger::Error("CheckServerKnownErrors() - Version error");
        ProcessUpdateAvailable();
        return true;
    case MAINTENANCE_ERROR:
    case SOFT_SERVER_MAINTENANCE:
        Debugger::Error("CheckServerKnownErrors() - Maintenance error");
        // No cool-down timer is started in this case, unlike PROCESSING. The item is marked for
        // repeat and goes out on the first pass after UnPauseQueue.
        PauseQueue();
        RetryQueueItem(item, true);
        return true;
    case LOCKED:
        Debugger::Error("CheckServerKnownErrors() - Locked");
        PauseQueue();
        return true;
    case UNAUTHORIZED:
        // A token can lapse before its countdown ends (the countdown runs on game time, which stands still while the
        // game is paused or the device sleeps). The first refusal of a token renews it and sends the request again
        // with the new one; the queue holds the request back until the new token is there.
        if (!item->request.requiresAuthToken || item->tokenGeneration == 0 || item->tokenRenewed) {
            // Returning false sends the answer down the ordinary failure path. That happens too
            // when the item is refused a second time, because tokenRenewed is kept for its whole
            // life and prevents an endless renewal loop.
            return false;
        }
        Debugger::Error("CheckServerKnownErrors() - Unauthorized. Renewing the access token");
        item->tokenRenewed = true;
        m_authTokenManager->TokenRefused(item->tokenGeneration);
        RetryQueueItem(item, true);
        return true;
    default:
        return false;
    }
}

// Holds back sends only: QueueRequest still accepts new entries and answers from the cache
// meanwhile.
void Server::PauseQueue()
{
    Debugger::Error("PauseQueue()");
    m_queuePaused = true;
}

// The pause is one flag and not a count, so a single call lifts it however often PauseQueue ran.
// Waiting items are sent on the next pass.
void Server::UnPauseQueue()
{
    Debugger::Error("UnPauseQueue()");
    m_queuePaused = false;
}

// Pauses the queue and lets it resume by itself after PROCESSING_COOL_DOWN seconds. The coroutine
// is kept in m_tasks so that the destructor can stop it.
void Server::ProcessProcessing()
{
    PauseQueue();
    m_tasks.push_back(ZRCore::Utils::CoroutineHelper::Instance()->Run(CoolDown(this)));
}

Engine::Task Server::CoolDown(Server* self)
{
    Engine::WaitAwaiter coolDown = Engine::WaitRealSeconds(PROCESSING_COOL_DOWN);
    co_await coolDown;
    self->UnPauseQueue();
}

// Moves one step from LIVE to UAT to STAGING and stays at the last. The choice is stored, so later
// starts use it too, and queued requests follow because their address is rebuilt at each send.
void Server::ProcessRedirect()
{
    PauseQueue();
    if (m_currentEnviroment == ServerEnviromentID::LIVE) {
        m_currentEnviroment = ServerEnviromentID::UAT;
    } else if (m_currentEnviroment == ServerEnviromentID::UAT) {
        m_currentEnviroment = ServerEnviromentID::STAGING;
    } else {
        Debugger::Error("Trying to redirect from STAGING. No where to go.");
    }
    Engine::Preferences::SetInt(ENVIRONMENT_KEY, static_cast<int>(m_currentEnviroment));
    SetURLForEnviroment();
    UnPauseQueue();
}

void Server::ProcessUpdateAvailable()
{
    PauseQueue();
    if (m_serverInterface) {
        m_serverInterface->ShowForceUpgradePopUp();
    }
}

// Only marks the item; the next pass of CheckQueue sends it. An unforced retry is allowed while
// numRetries is below the limit, so a limit of 3 would give three repeats and then failure. Forced
// retries raise the counter as well, and an item with a dependantObject is repeated without limit.
void Server::RetryQueueItem(const std::shared_ptr<QueueItem>& item, bool forced)
{
    Log(std::string("RetryQueueItem() forceRetry: ") + (forced ? "True" : "False") +
        ", queueItem.numRetries: " + std::to_string(item->numRetries) +
        ", queueItem.dependantObject: " + (item->dependantObject ? "object" : "null"));
    if (forced || item->numRetries < MAX_RETRIES || item->dependantObject) {
        item->status = QueueStatus::REPEAT;
        ++item->numRetries;
        Log("RetryQueueItem() set item to retry");
        return;
    }
    Log("RetryQueueItem() will not retry item");
    QueueItemError(item, Table{{"code", NETWORK_LOSS}, {"status", "Max retries exceeded"}});
}

// Ends an item as failed and tells its callers. The status is set before the callbacks for the
// same reason as in Succeed: a callback may queue the same request again.
void Server::QueueItemError(const std::shared_ptr<QueueItem>& item, Table error)
{
    const std::int32_t* codeValue = error["code"].As<std::int32_t>();
    const int code = codeValue ? *codeValue : NO_CODE_RETURNED;
    Log("QueueItemError() error[code]: " + std::to_string(code));
    item->status = QueueStatus::ERROR;
    const Request& request = item->request;
    // The codes excluded here reach the callers without an error entry in the log; the plain log
    // line above is written for them too.
    if (IsMorvaRequest(request) && code != NOT_FOUND && code != CONFLICT && code != LOCKED && code != NETWORK_LOSS &&
        code != REQUEST_TIMEOUT) {
        const std::string* status = error["status"].As<std::string>();
        Debugger::Error(RedactForLog(std::to_string(code) + ", " + (status ? *status : std::string()) + " " +
                                     request.method + "/" + request.endpoint.value_or("") + "/" +
                                     request.action.value_or("") + "/" + request.uriObject.value_or("") + ", " +
                                     JSON::JsonEncode(request.requestData.args).value_or("")));
        if (request.unAuthPayload) {
            Debugger::Warning(RedactForLog("extrapayload: " + JSON::JsonEncode(request.requestData.args).value_or("")));
        }
    }
    for (const QueueCallbacks& caller : item->callbacks) {
        if (caller.error) {
            caller.error(error);
        }
    }
}

// Returns the object with Populate already called, or nullptr when the id is not cached or its
// entry holds no data.
std::shared_ptr<Requests::ServerObjectBase> Server::GetObjectFromCache(const std::string& objectId)
{
    const std::shared_ptr<CacheItem> item = m_serverCache->GetObject(objectId);
    if (!item || !item->objectData) {
        return nullptr;
    }
    item->objectData->Populate();
    return item->objectData;
}

// On pause the cache is written first, then waiting requests are sent at once instead of at the
// next tick. Resuming needs nothing here, as the ticker carries on.
void Server::DoOnApplicationPause(bool paused)
{
    if (paused) {
        m_serverCache->WriteOutSerializeCache(false);
        CheckQueue();
    }
}

void Server::DoOnApplicationQuit()
{
    Log("DoOnApplicationQuit");
}

// Starts the token manager for a player created during this run. Initialise does the same only
// when a player id was already stored.
void Server::OnPlayerConnected(const Requests::Player& /*player*/)
{
    m_authTokenManager->Init(*this);
}

// Hands back the result of SaveAuth, which travels through the callback set in Initialise to the
// code that created the player.
bool Server::SaveNewPlayerCreatedAuthDetails(const ResponseObjectHandler& response)
{
    return m_authDetails.SaveAuth(response);
}

} // namespace ZRServer::Server
