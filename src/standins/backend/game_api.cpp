/*
 * Registers the HTTP routes of a game's back end and answers them from a store of player state and
 * a fixed catalogue. Most calls go through Route, which has Authenticate check the signature and
 * any access token, then hands a Caller to a handler; the handler reads or changes the store and
 * wraps its objects with Answer. Player creation, token issue, the two lookup calls, event upload
 * and content files are registered directly and do their own checks. Writing handlers validate
 * input, change balances or records inside a Store::Transaction, Touch the kinds they changed and
 * Commit, because the objects they return carry those stamps.
 */
#include "standins/backend/game_api.h"

#include "standins/backend/crypto.h"

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

namespace Standins::Backend {

using nlohmann::json;

namespace {

// Has to equal the "game_id" of a signed call and of a player creation; any other value is refused
// with 400.
constexpr const char* GAME_ID = "quillo";
// Both lifetimes are in seconds, as the token answer reports them. IssueToken multiplies them by
// 1000 for the stored expiry because Now() counts milliseconds: 300 becomes 300000.
constexpr int64_t ACCESS_TOKEN_SECONDS = 300;
constexpr int64_t REFRESH_TOKEN_SECONDS = 24 * 3600;

void Reply(httplib::Response& response, int status, const json& body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

/// The back end's error form, which the client turns into the error of the call.
void Refuse(httplib::Response& response, int status, const std::string& message)
{
    // This only fills in the response and does not stop the handler, so each use is followed by a
    // return. Inside a transaction that return also skips Commit.
    Reply(response, status, {{"message", message}, {"status", status}});
}

// A missing key, a value of another type and an empty text all come back as an empty string, so
// callers test required fields with empty() alone and need no type check first.
std::string Text(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// The path of an absolute URL, decoded as the server decodes request paths.
std::string UrlPath(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) {
        return {};
    }
    const size_t start = url.find('/', scheme + 3);
    if (start == std::string::npos) {
        return "/";
    }
    // Without a '?', find returns npos and the length becomes a huge number, which substr cuts to
    // the end of the text. The false keeps '+' as it is instead of turning it into a space.
    return httplib::detail::decode_url(url.substr(start, url.find('?', start) - start), false);
}

std::string HostName(const httplib::Request& request)
{
    const std::string host = request.get_header_value("Host");
    // Drops the port: "example:8080" gives "example" and "[::1]:80" gives "[::1]". A bare "[::1]"
    // ends in ']' and is kept whole, since its last colon belongs to the address. An absent header
    // has no colon, so the test stops before back() is called on an empty string.
    return host.substr(0, host.rfind(':') == std::string::npos || host.back() == ']' ? host.size() : host.rfind(':'));
}

// Takes the object by value so that callers can move a fresh one in. The three fields overwrite
// any of the same name, so a stored body cannot bring its own stamps.
json Stamped(json object, const Store::Stamp& stamp)
{
    object["created_on"] = stamp.createdOn;
    object["updated_on"] = stamp.updatedOn;
    object["deleted_on"] = 0;
    return object;
}

/// Back-to-back JSON objects, each as its own text; nothing when the body is anything else.
std::optional<std::vector<std::string>> SplitObjects(std::string_view body)
{
    // Finds only where each object ends, by counting brackets. Whether the text between them is
    // valid JSON is left to the caller's parser: "{]" is returned as an object here and fails when
    // it is parsed.
    std::vector<std::string> objects;
    size_t at = 0;
    while (true) {
        while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at]))) {
            ++at;
        }
        if (at == body.size()) {
            break;
        }
        if (body[at] != '{') {
            return std::nullopt;
        }
        const size_t start = at;
        // Curly and square brackets share one count, and the object ends where it returns to zero.
        // In {"a":[1]}{"b":2} the depth runs 1, 2, 1, 0, and the next round starts at the second
        // '{'.
        int depth = 0;
        bool inString = false;
        bool escaped = false;
        for (; at < body.size(); ++at) {
            const char c = body[at];
            if (inString) {
                escaped = !escaped && c == '\\';
                inString = escaped || c != '"';
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                // The break skips the loop's own increment, so the closing bracket is stepped over
                // here; it then falls inside the substr below.
                ++at;
                break;
            }
        }
        // The body ended with a bracket still open, as in {"a":1 without its end. Objects already
        // found are dropped with it, so a cut-off upload yields nothing.
        if (depth != 0) {
            return std::nullopt;
        }
        objects.emplace_back(body.substr(start, at - start));
    }
    // An empty body or one of white space only counts as malformed, so a returned list has at
    // least one element.
    if (objects.empty()) {
        return std::nullopt;
    }
    return objects;
}

// The comparison is case-sensitive, so "a.PNG" and files of unlisted types are sent as plain
// bytes.
std::string ContentType(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    if (extension == ".svg") {
        return "image/svg+xml";
    }
    if (extension == ".mp4") {
        return "video/mp4";
    }
    return "application/octet-stream";
}

} // namespace

// What Authenticate hands to a handler: a copy of the player's record and the "args" of the signed
// request data. The args are an object even when the request had none, so handlers may call find
// and contains on them without a type check.
struct GameApi::Caller {
    Store::Player player;
    json args = json::object();
};

GameApi::GameApi(Store& store, const Catalogue& catalogue, const Identity& identity, BackendOptions options)
    : m_store(store), m_catalogue(catalogue), m_identity(identity), m_options(std::move(options))
{
}

// Milliseconds since the Unix epoch. A clock given in the options replaces the system clock and
// has to count in the same unit, since token expiry and stamps are computed from this value.
int64_t GameApi::Now() const
{
    if (m_options.clock) {
        return m_options.clock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The server tries patterns in the order of registration, so the catch-all GET at the end has to
// stay last; a GET route added after it would not be reached. The handlers capture this, so the
// object must outlive the server's use of them.
void GameApi::Register(httplib::Server& server)
{
    // Registered without Route because a new player has no creation key yet, and so nothing to
    // sign the request with.
    server.Post("/users", [this](const httplib::Request& request, httplib::Response& response) {
        CreatePlayer(request, response);
    });
    Route(server, "GET", "/users/([^/]+)", true, &GameApi::GetPlayer);
    // False makes the token optional, not ignored: when an Authorization header is sent,
    // Authenticate still checks it.
    Route(server, "PUT", "/users/([^/]+)", false, &GameApi::UpdatePlayer);
    Route(server, "GET", "/games-settings", true, &GameApi::GetSettings);
    Route(server, "GET", "/quillo/levels", false, &GameApi::GetLevels);
    Route(server, "GET", "/cross-promotion", true, &GameApi::GetCrossPromotion);
    Route(server, "PUT", "/gdpr/consent", true, &GameApi::UpdateConsent);
    Route(server, "GET", "/inventory", true, &GameApi::GetInventory);
    Route(server, "GET", "/inventory-items", true, &GameApi::GetInventoryItems);
    Route(server, "GET", "/products", true, &GameApi::GetProducts);
    Route(server, "POST", "/products/([^/]+)/purchase", true, &GameApi::PurchaseLootbox);
    Route(server, "POST", "/inventory/consume", true, &GameApi::ConsumeLootboxes);
    Route(server, "POST", "/partial-online-data", true, &GameApi::ApplyJournal);

    server.Post(
        "/realms/([^/]+)/protocol/openid-connect/token",
        [this](const httplib::Request& request, httplib::Response& response) { IssueToken(request, response); });
    server.Get("/get_country", [this](const httplib::Request& request, httplib::Response& response) {
        AnswerCountry(request, response);
    });
    server.Get("/get_analytics_parameter", [this](const httplib::Request& request, httplib::Response& response) {
        AnswerAnalyticsParameters(request, response);
    });
    server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
        ReceiveAnalytics(request, response);
    });
    server.Get("/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        ServeContent(request, response);
    });
}

// Wraps a handler so that it runs only for an authenticated caller; on failure Authenticate has
// already written the refusal. The answer gate runs after the handler, also when the handler
// itself refused, but not after a failed authentication nor for routes registered directly on the
// server. A verb other than GET or PUT is registered as POST.
void GameApi::Route(httplib::Server& server, const char* method, const char* pattern, bool needsToken,
                    CallHandler handler)
{
    auto call = [this, needsToken, handler](const httplib::Request& request, httplib::Response& response) {
        if (std::optional<Caller> caller = Authenticate(request, response, needsToken)) {
            (this->*handler)(request, response, *caller);
            if (m_answerGate) {
                m_answerGate(request, response);
            }
        }
    };
    const std::string verb = method;
    if (verb == "GET") {
        server.Get(pattern, call);
    } else if (verb == "PUT") {
        server.Put(pattern, call);
    } else {
        server.Post(pattern, call);
    }
}

// Checks run from form to identity to signature to token, and the first failure writes the
// response and returns nullopt. The player has to be found before the signature can be checked,
// because the key is the player's own creation key.
std::optional<GameApi::Caller> GameApi::Authenticate(const httplib::Request& request, httplib::Response& response,
                                                     bool needsToken)
{
    json payload = json::object();
    std::string queryPlayer;
    if (request.method == "GET") {
        // A GET carries its payload fields as query parameters. If a name is repeated, the last
        // value replaces the earlier ones.
        for (const auto& [key, value] : request.params) {
            payload[key] = value;
        }
    } else {
        // With exceptions switched off, broken JSON gives a discarded value, which is not an
        // object and so meets the same refusal as a list or a number.
        payload = json::parse(request.body, nullptr, false);
        if (!payload.is_object()) {
            Refuse(response, 400, "the body is not a JSON object");
            return std::nullopt;
        }
        // Requests with a body name the player twice, in the query and in the body, and the two
        // have to agree below.
        queryPlayer = request.get_param_value("auth_player_id");
    }

    // The request data is JSON inside a text field. The text is kept exactly as received because
    // the signature covers those characters; writing the parsed value out again could change
    // spacing or key order and with them the hash.
    const std::string requestDataText = Text(payload, "request_data");
    const json requestData = json::parse(requestDataText, nullptr, false);
    if (!requestData.is_object() || Text(payload, "game_id") != GAME_ID) {
        Refuse(response, 400, "the request carries no valid payload");
        return std::nullopt;
    }
    const std::string playerId = Text(payload, "auth_player_id");
    std::optional<Store::Player> player = playerId.empty() ? std::nullopt : m_store.FindPlayer(playerId);
    // An unknown id, differing ids and a wrong install id share one answer. The test for a found
    // player comes first, since the last condition dereferences it.
    if (!player || (request.method != "GET" && queryPlayer != playerId) ||
        Text(payload, "install_id") != player->installId) {
        Refuse(response, 401, "unknown player");
        return std::nullopt;
    }
    // The signed text contains the URI it was made for, which ties the signature to a path:
    // request data signed for "/inventory" is refused on "/products".
    if (!Crypto::SameSecret(Text(payload, "request_data_hash"),
                            Crypto::HmacBase64(player->creationKey, requestDataText)) ||
        UrlPath(Text(requestData, "uri")) != request.path) {
        Refuse(response, 401, "the request's signature does not match");
        return std::nullopt;
    }

    const std::string authorization = request.get_header_value("Authorization");
    // A token that is sent has to be valid even where none is required. The store is searched by
    // hash, since the token itself is not stored.
    if (needsToken || !authorization.empty()) {
        constexpr std::string_view BEARER = "Bearer ";
        const std::optional<Store::Token> token =
            authorization.starts_with(BEARER)
                ? m_store.FindToken(Crypto::Sha256Hex(authorization.substr(BEARER.size())))
                : std::nullopt;
        // Refresh tokens are refused here, as are tokens of another player. Expiry is inclusive: a
        // token with expiresOn 5000 is already refused when the clock reads 5000.
        if (!token || token->kind != "access" || token->playerId != playerId || token->expiresOn <= Now()) {
            Refuse(response, 401, "the access token is missing, expired or not this player's");
            return std::nullopt;
        }
    }

    // The record is moved out of player, which must not be read after this. An "args" value that
    // is not an object is ignored and leaves the default empty object.
    Caller caller{std::move(*player)};
    if (const auto args = requestData.find("args"); args != requestData.end() && args->is_object()) {
        caller.args = *args;
    }
    return caller;
}

// Id and type are written after the stored body is parsed, so they win over fields of the same
// name in it. A body that does not parse is replaced by an empty object. The stamp comes from the
// store and not from the record, so a change has to be touched before this is called.
json GameApi::PlayerObject(const Store::Player& player)
{
    json object = json::parse(player.body, nullptr, false);
    if (!object.is_object()) {
        object = json::object();
    }
    object["object_id"] = player.id;
    object["object_type"] = "player";
    return Stamped(std::move(object), m_store.GetStamp(player.id, "player"));
}

// ApplyJournal calls this with its transaction still in scope, so Hold has to work while the same
// thread already holds the store.
json GameApi::BankObject(const std::string& playerId)
{
    // The balances and their stamp from one moment: a stamp stands for one content.
    const auto held = m_store.Hold();
    json object = {
        {"object_id", "bank_" + playerId}, {"object_type", "bank"}, {"balances", m_store.Balances(playerId, "bank")}};
    return Stamped(std::move(object), m_store.GetStamp(playerId, "bank"));
}

json GameApi::InventoryObject(const std::string& playerId)
{
    // Balances and stamp are read under one hold, for the same reason as in BankObject; this too
    // is called from within ApplyJournal's transaction.
    const auto held = m_store.Hold();
    json object = {{"object_id", "inventory_" + playerId},
                   {"object_type", "base_inventory"},
                   {"balances", m_store.Balances(playerId, "base_inventory")},
                   {"player_id", playerId}};
    return Stamped(std::move(object), m_store.GetStamp(playerId, "base_inventory"));
}

// Gives nullopt when the player has answered no consent question, so that callers leave the record
// out instead of sending an empty one.
std::optional<json> GameApi::ConsentObject(const std::string& playerId)
{
    const std::vector<Store::Consent> consents = m_store.Consents(playerId);
    if (consents.empty()) {
        return std::nullopt;
    }
    json elements = json::array();
    for (const Store::Consent& consent : consents) {
        elements.push_back(
            {{"consent_id", consent.consentId}, {"status", consent.status}, {"device_time", consent.deviceTime}});
    }
    json object = {{"object_id", "gdpr_" + playerId}, {"object_type", "gdpr_consent_record"}, {"consents", elements}};
    return Stamped(std::move(object), m_store.GetStamp(playerId, "gdpr"));
}

// Builds the envelope for a successful call. The inner object is written to text and placed as a
// string under "response", so a client has to parse twice. Every element of both lists must carry
// a text "object_id", which becomes its key.
void GameApi::Answer(httplib::Response& response, int code, const json& hits, const json& helpers)
{
    json resources = {{"hits", json::object()}, {"order", json::array()}, {"helper_objects", json::object()}};
    for (const json& hit : hits) {
        resources["hits"][hit["object_id"].get<std::string>()] = hit;
        // The keys of "hits" carry no order, so the sequence of the list is kept separately here.
        // GetLevels relies on it to pass on the order of the catalogue's levels.
        resources["order"].push_back(hit["object_id"]);
    }
    for (const json& helper : helpers) {
        resources["helper_objects"][helper["object_id"].get<std::string>()] = helper;
    }
    const json inner = {{"status", {{"code", code}, {"message", code == 201 ? "Created" : "OK"}}},
                        {"resources", std::move(resources)},
                        {"time", Now()}};
    Reply(response, code, {{"response", inner.dump()}});
}

// The request is checked for form and path but not for a signature; the creation key made here is
// what later calls are signed with.
void GameApi::CreatePlayer(const httplib::Request& request, httplib::Response& response)
{
    const json payload = json::parse(request.body, nullptr, false);
    const json requestData = payload.is_object() ? json::parse(Text(payload, "request_data"), nullptr, false) : json();
    if (!requestData.is_object() || Text(payload, "game_id") != GAME_ID || Text(payload, "install_id").empty() ||
        UrlPath(Text(requestData, "uri")) != request.path) {
        Refuse(response, 400, "the request carries no valid payload");
        return;
    }
    const int64_t now = Now();
    Store::Player player;
    // The hash has 64 hex digits and the first 24 are kept. Hex contains no '/', so the id fits
    // the "/users/([^/]+)" pattern.
    player.id = Crypto::Sha256Hex(Crypto::RandomBytes(16)).substr(0, 24);
    // 32 bytes become 44 characters of Base64. The text itself is the key: Authenticate passes it
    // to the HMAC undecoded, and IssueToken expects it as the password.
    player.creationKey = Crypto::Base64(Crypto::RandomBytes(32));
    player.installId = Text(payload, "install_id");
    player.vendorId = Text(payload, "vendor_id");

    Store::Transaction transaction(m_store);
    // Asked before AddPlayer stores the same vendor id, and inside the same transaction. An empty
    // vendor id does not count as a reinstall.
    const bool reinstall = !player.vendorId.empty() && m_store.VendorKnown(player.vendorId);
    player.body = json({{"country", m_options.country},
                        {"push_notification_token", ""},
                        {"status", "active"},
                        {"last_active", now},
                        {"player_type", "regular_player"},
                        {"record_analytics", true},
                        {"advertising_id", ""},
                        {"vendor_id", player.vendorId},
                        {"pristine_player", true},
                        {"facebook_business_token", ""},
                        {"adjust_id", ""},
                        {"is_reinstall", reinstall}})
                      .dump();
    m_store.AddPlayer(player);
    // Gives the new player's empty bank and inventory a stamp as well, so both objects can be read
    // before anything was added to them.
    for (const char* kind : {"player", "bank", "base_inventory"}) {
        m_store.Touch(player.id, kind, now);
    }
    transaction.Commit();

    // Built by hand instead of through Answer because "creation_key" has to sit beside "hits". No
    // other answer here includes the key, so the client has to keep it from this one.
    json inner = {{"status", {{"code", 201}, {"message", "Created"}}},
                  {"resources",
                   {{"hits", {{player.id, PlayerObject(player)}}},
                    {"order", {player.id}},
                    {"helper_objects", json::object()},
                    {"creation_key", player.creationKey}}},
                  {"time", now}};
    Reply(response, 201, {{"response", inner.dump()}});
}

// Answers from the caller's copy of the body, not from a new read of the store. UpdatePlayer ends
// here too and therefore updates that copy first.
void GameApi::GetPlayer(const httplib::Request& request, httplib::Response& response, Caller& caller)
{
    if (request.matches[1] != caller.player.id) {
        Refuse(response, 403, "a player may read only itself");
        return;
    }
    json helpers = json::array();
    if (std::optional<json> consent = ConsentObject(caller.player.id)) {
        helpers.push_back(std::move(*consent));
    }
    Answer(response, 200, json::array({PlayerObject(caller.player)}), helpers);
}

// Copies a fixed set of text fields into the stored body and passes over other arguments without
// an error. The edits go to a local object, so a refusal halfway through leaves the store as it
// was.
void GameApi::UpdatePlayer(const httplib::Request& request, httplib::Response& response, Caller& caller)
{
    if (request.matches[1] != caller.player.id) {
        Refuse(response, 403, "a player may change only itself");
        return;
    }
    json body = json::parse(caller.player.body, nullptr, false);
    for (const char* key : {"country", "push_notification_token", "advertising_id", "vendor_id", "adjust_id",
                            "facebook_business_token"}) {
        if (const auto value = caller.args.find(key); value != caller.args.end()) {
            if (!value->is_string()) {
                Refuse(response, 400, std::string("\"") + key + "\" must be text");
                return;
            }
            body[key] = *value;
        }
    }
    if (const auto acquisition = caller.args.find("acquisition"); acquisition != caller.args.end()) {
        if (!acquisition->is_object()) {
            Refuse(response, 400, "\"acquisition\" must be an object");
            return;
        }
        // The client sends one object, but the body holds a list. A new acquisition replaces the
        // old list and is not appended to it.
        body["acquisition"] = json::array({*acquisition});
    }
    body["last_active"] = Now();
    // GetPlayer below reads this copy; without the assignment the answer would show the old fields
    // under the new stamp.
    caller.player.body = body.dump();
    {
        Store::Transaction transaction(m_store);
        m_store.SetPlayerBody(caller.player.id, caller.player.body);
        m_store.Touch(caller.player.id, "player", Now());
        transaction.Commit();
    }
    GetPlayer(request, response, caller);
}

// The settings travel as a helper object with an empty "hits", so a client has to look for them
// there.
void GameApi::GetSettings(const httplib::Request&, httplib::Response& response, Caller&)
{
    Answer(response, 200, json::array(), json::array({m_catalogue.Settings()}));
}

void GameApi::GetLevels(const httplib::Request&, httplib::Response& response, Caller&)
{
    Answer(response, 200, m_catalogue.Levels(), json::array({m_catalogue.LevelOrder()}));
}

void GameApi::GetCrossPromotion(const httplib::Request&, httplib::Response& response, Caller&)
{
    Answer(response, 200, m_catalogue.CrossPromotionAds(), m_catalogue.CrossPromotionLocations());
}

// The whole list is checked before the store is touched, so one malformed entry refuses the upload
// with nothing written.
void GameApi::UpdateConsent(const httplib::Request&, httplib::Response& response, Caller& caller)
{
    const auto list = caller.args.find("consent_list");
    if (list == caller.args.end() || !list->is_array()) {
        Refuse(response, 400, "\"consent_list\" must be a list");
        return;
    }
    std::vector<Store::Consent> consents;
    for (const json& element : *list) {
        const std::string status = element.is_object() ? Text(element, "status") : std::string();
        if (Text(element, "consent_id").empty() || (status != "consented" && status != "refused") ||
            !element.contains("device_time") || !element["device_time"].is_number_integer()) {
            Refuse(response, 400, "a consent needs an id, \"consented\" or \"refused\" and a device time");
            return;
        }
        consents.push_back({Text(element, "consent_id"), status, element["device_time"].get<int64_t>()});
    }
    {
        Store::Transaction transaction(m_store);
        // Holds the device time of each stored answer. An equal time still overwrites: with 1000
        // held, an answer from 1000 is written and one from 999 is skipped.
        std::map<std::string, int64_t> known;
        for (const Store::Consent& consent : m_store.Consents(caller.player.id)) {
            known[consent.consentId] = consent.deviceTime;
        }
        bool changed = false;
        for (const Store::Consent& consent : consents) {
            // An answer given earlier on the device than the one held does not replace it.
            if (!known.contains(consent.consentId) || known[consent.consentId] <= consent.deviceTime) {
                m_store.SetConsent(caller.player.id, consent);
                changed = true;
            }
        }
        // An upload of nothing but older answers leaves the stamp alone, since the record's
        // content has not changed.
        if (changed) {
            m_store.Touch(caller.player.id, "gdpr", Now());
        }
        transaction.Commit();
    }
    // Read again from the store, so the answer shows the stored consents, including those that won
    // over the upload. It stays empty if the player has none.
    std::optional<json> record = ConsentObject(caller.player.id);
    Answer(response, 200, record ? json::array({*record}) : json::array(), json::array());
}

void GameApi::GetInventory(const httplib::Request&, httplib::Response& response, Caller& caller)
{
    Answer(response, 200, json::array({InventoryObject(caller.player.id)}), json::array());
}

void GameApi::GetInventoryItems(const httplib::Request&, httplib::Response& response, Caller&)
{
    Answer(response, 200, m_catalogue.InventoryItems(), m_catalogue.InventoryHelpers());
}

void GameApi::GetProducts(const httplib::Request&, httplib::Response& response, Caller&)
{
    Answer(response, 200, m_catalogue.Products(), m_catalogue.ProductHelpers());
}

// Takes the costs from the bank and adds the side effects in one transaction. The order inside
// matters: sum the costs, check all of them, then write, so a purchase that cannot be afforded
// returns before any balance moved.
void GameApi::PurchaseLootbox(const httplib::Request& request, httplib::Response& response, Caller& caller)
{
    if (caller.args.contains("player_id") && caller.args["player_id"] != caller.player.id) {
        Refuse(response, 403, "a player may buy only for itself");
        return;
    }
    const json* product = m_catalogue.FindProduct(request.matches[1]);
    if (product == nullptr) {
        Refuse(response, 404, "no such product");
        return;
    }
    const std::string& playerId = caller.player.id;
    {
        Store::Transaction transaction(m_store);
        // Costs in one currency are summed before they are compared, so that two of them cannot overdraw.
        std::map<std::string, int64_t> costs;
        // Two costs of 60 in one currency become 120 and are refused against a balance of 100,
        // although each alone would pass. A product without "costs" is free, and a cost without
        // "value" counts as 0.
        for (const json& cost : product->value("costs", json::array())) {
            if (cost.is_object() && !Text(cost, "related_code").empty()) {
                costs[Text(cost, "related_code")] += cost.value("value", int64_t(0));
            }
        }
        const std::map<std::string, int64_t> balances = m_store.Balances(playerId, "bank");
        for (const auto& [code, amount] : costs) {
            const auto held = balances.find(code);
            // A currency the player has no entry for counts as 0, so only a cost above 0 in it is
            // refused.
            if ((held == balances.end() ? 0 : held->second) < amount) {
                Refuse(response, 409, "the player cannot afford this product");
                return;
            }
        }
        for (const auto& [code, amount] : costs) {
            m_store.AddToBalance(playerId, "bank", code, -amount);
        }
        bool inventoryChanged = false;
        bool bankChanged = !costs.empty();
        for (const json& effect : product->value("side_effects", json::array())) {
            if (!effect.is_object() || Text(effect, "related_code").empty()) {
                continue;
            }
            // An effect of type "currency" goes to the bank and everything else to the inventory.
            // The flag set below has to follow the same choice, or the changed side would keep its
            // old stamp.
            const bool currency = Text(effect, "related_object_type") == "currency";
            m_store.AddToBalance(playerId, currency ? "bank" : "base_inventory", Text(effect, "related_code"),
                                 effect.value("quantity", int64_t(0)));
            (currency ? bankChanged : inventoryChanged) = true;
        }
        // Each side is touched once, after all writes, and only if it changed. A purchase with
        // neither costs nor currency effects leaves the bank's stamp as it was.
        if (bankChanged) {
            m_store.Touch(playerId, "bank", Now());
        }
        if (inventoryChanged) {
            m_store.Touch(playerId, "base_inventory", Now());
        }
        transaction.Commit();
    }
    Answer(response, 200, json::array({InventoryObject(playerId)}), json::array({BankObject(playerId)}));
}

// Works through the operations in order and reports each one's outcome. Too small a balance fails
// only that operation, while a malformed operation refuses the whole request.
void GameApi::ConsumeLootboxes(const httplib::Request&, httplib::Response& response, Caller& caller)
{
    const auto operations = caller.args.find("operations");
    if ((caller.args.contains("player_id") && caller.args["player_id"] != caller.player.id) ||
        operations == caller.args.end() || !operations->is_array()) {
        Refuse(response, 400, "\"operations\" must be a list of this player's");
        return;
    }
    const std::string& playerId = caller.player.id;
    const int64_t now = Now();
    json results = json::array();
    {
        Store::Transaction transaction(m_store);
        bool changed = false;
        for (const json& operation : *operations) {
            const std::string code = operation.is_object() ? Text(operation, "item_code") : std::string();
            // end() stands for "not there", both for a missing "consume" and for an operation that
            // is not an object. In the second case code is empty as well, so the test below stops
            // before the iterator is used.
            const auto count = operation.is_object() ? operation.find("consume") : operation.end();
            // Earlier operations may already have lowered balances when this returns. Commit is
            // then skipped, so the request depends on the transaction undoing those writes.
            if (code.empty() || count == operation.end() || !count->is_number_integer() || count->get<int64_t>() < 1) {
                Refuse(response, 400, "each operation needs an \"item_code\" and a positive \"consume\"");
                return;
            }
            // Read anew for each operation, so that repeated codes see the earlier deductions.
            // With 3 held and two operations of 2, the first succeeds and goes from 3 to 1; the
            // second fails and reports 1 before and after.
            const std::map<std::string, int64_t> balances = m_store.Balances(playerId, "base_inventory");
            const int64_t held = balances.contains(code) ? balances.at(code) : 0;
            const bool enough = held >= count->get<int64_t>();
            if (enough) {
                m_store.AddToBalance(playerId, "base_inventory", code, -count->get<int64_t>());
                changed = true;
            }
            const int64_t left = enough ? held - count->get<int64_t>() : held;
            results.push_back(
                {{"item_code", code},
                 {"consume", *count},
                 {"consumption_successful", enough},
                 {"transactions", {{{"resource_code", code}, {"original_quantity", held}, {"new_quantity", left}}}}});
        }
        if (changed) {
            m_store.Touch(playerId, "base_inventory", now);
        }
        transaction.Commit();
    }
    // This record is not stored, so its stamps are the request's own time and do not come from
    // GetStamp.
    const json operationsObject = {{"object_id", "consume_" + playerId + "_" + std::to_string(now)},
                                   {"object_type", "consume_response_operation"},
                                   {"created_on", now},
                                   {"updated_on", now},
                                   {"deleted_on", 0},
                                   {"operations", results}};
    Answer(response, 200, json::array({InventoryObject(playerId)}), json::array({operationsObject}));
}

// Applies balance changes queued on the client, each at most once. Every entry carries an index
// and the store remembers the highest one applied, so an upload repeated after a lost answer
// changes nothing. The entries are checked in full before the first write.
void GameApi::ApplyJournal(const httplib::Request&, httplib::Response& response, Caller& caller)
{
    struct Entry {
        int64_t index;
        std::string kind;
        std::string code;
        int64_t amount;
    };
    const auto queue = caller.args.find("queue");
    if (queue == caller.args.end() || !queue->is_array()) {
        Refuse(response, 400, "\"queue\" must be a list");
        return;
    }
    std::vector<Entry> entries;
    for (const json& mutation : *queue) {
        const std::string kind = mutation.is_object() ? Text(mutation, "object_type") : std::string();
        const json parameters = mutation.is_object() ? mutation.value("parameters", json()) : json();
        // The kind decides which parameter names the balance: "currency_code" for the bank,
        // "item_code" for the inventory.
        const std::string code =
            parameters.is_object() ? Text(parameters, kind == "bank" ? "currency_code" : "item_code") : std::string();
        // The order of the tests matters. A known kind and a non-empty code prove that mutation
        // and parameters are objects, and each contains comes before the lookup it guards, because
        // a const lookup needs the key to exist.
        if ((kind != "bank" && kind != "base_inventory") || code.empty() || !mutation.contains("mutation_index") ||
            !mutation["mutation_index"].is_number_integer() || !parameters.contains("amount") ||
            !parameters["amount"].is_number_integer()) {
            Refuse(response, 400, "a journal entry is malformed; nothing was applied");
            return;
        }
        entries.push_back({mutation["mutation_index"].get<int64_t>(), kind, code, parameters["amount"].get<int64_t>()});
    }
    // The loop below moves the applied index forward with each entry, so lower indexes have to
    // come first. With 4 applied and a queue of 6, 5, unsorted entries would apply 6 and then drop
    // 5 as already done.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });

    const std::string& playerId = caller.player.id;
    const int64_t now = Now();
    // Declared outside the block so that they are filled while the store is held and sent after it
    // is released.
    json history;
    json helpers = json::array();
    {
        Store::Transaction transaction(m_store);
        // Read inside the transaction, so that two uploads running together cannot start from the
        // same index. With 4 stored and a queue of 3, 4, 5, 6, only 5 and 6 are applied and 6 is
        // stored. Entries that share an index count once.
        int64_t applied = m_store.LastJournalIndex(playerId);
        std::set<std::string> changed;
        for (const Entry& entry : entries) {
            if (entry.index <= applied) {
                continue; // already applied by an earlier upload
            }
            m_store.AddToBalance(playerId, entry.kind, entry.code, entry.amount);
            changed.insert(entry.kind);
            applied = entry.index;
        }
        // If nothing was new, neither the index nor a stamp moves. Otherwise the history's own
        // kind joins the set, so the loop below touches it along with the balances; the entry
        // kinds double as stamp kinds.
        if (!changed.empty()) {
            m_store.SetLastJournalIndex(playerId, applied);
            changed.insert("mutation_history_data");
        }
        for (const std::string& kind : changed) {
            m_store.Touch(playerId, kind, now);
        }
        transaction.Commit();

        // The answer is read while the store is still held, so that its index, its bank and its inventory are one
        // moment: an upload running beside this one must not move the bank on under an index it did not report.
        history = Stamped({{"object_id", "mutation_history_" + playerId},
                           {"object_type", "mutation_history_data"},
                           {"current_mutation_index", applied}},
                          m_store.GetStamp(playerId, "mutation_history_data"));
        // The client chooses which balances come back. If the value is absent or not a list, asked
        // answers false for both and the reply holds the index alone.
        const json returned = caller.args.value("returned_object_types", json::array());
        const auto asked = [&returned](const char* type) {
            return returned.is_array() && std::find(returned.begin(), returned.end(), type) != returned.end();
        };
        if (asked("bank")) {
            helpers.push_back(BankObject(playerId));
        }
        if (asked("base_inventory")) {
            helpers.push_back(InventoryObject(playerId));
        }
    }
    Answer(response, 200, json::array({history}), helpers);
}

// Answers the password and the refresh grant with a new pair of tokens. The checks go from realm
// to client to grant, and the errors use the "error" field of OAuth instead of the form written by
// Refuse.
void GameApi::IssueToken(const httplib::Request& request, httplib::Response& response)
{
    const std::string realm = request.matches[1];
    // One branch is a temporary, so the whole expression yields a new string, and the const
    // reference keeps it alive to the end of the function.
    const std::string& secret = realm == "live_keycloak"      ? m_identity.tokenSecretLive
                                : realm == "gugc-bhxbi-kipph" ? m_identity.tokenSecretTest
                                                              : std::string();
    // An unknown realm and a known one without a configured secret get the same answer, before any
    // client secret is compared.
    if (secret.empty()) {
        Reply(response, 404, {{"error", "realm_not_found"}});
        return;
    }
    if (!Crypto::SameSecret(request.get_param_value("client_id"), m_identity.tokenClientId) ||
        !Crypto::SameSecret(request.get_param_value("client_secret"), secret)) {
        Reply(response, 401, {{"error", "invalid_client"}});
        return;
    }
    const int64_t now = Now();
    const std::string grant = request.get_param_value("grant_type");
    std::string playerId;
    // The user name is the player's id and the password is the creation key from CreatePlayer.
    if (grant == "password") {
        const std::optional<Store::Player> player = m_store.FindPlayer(request.get_param_value("username"));
        if (!player || !Crypto::SameSecret(request.get_param_value("password"), player->creationKey)) {
            Reply(response, 401, {{"error", "invalid_grant"}, {"error_description", "Invalid user credentials"}});
            return;
        }
        playerId = player->id;
    } else if (grant == "refresh_token") {
        const std::optional<Store::Token> token =
            m_store.FindToken(Crypto::Sha256Hex(request.get_param_value("refresh_token")));
        // A refresh token works only in the realm that issued it, and an access token is refused
        // here, the reverse of the check in Authenticate.
        if (!token || token->kind != "refresh" || token->realm != realm || token->expiresOn <= now) {
            Reply(response, 400, {{"error", "invalid_grant"}, {"error_description", "Invalid refresh token"}});
            return;
        }
        playerId = token->playerId;
    } else {
        Reply(response, 400, {{"error", "unsupported_grant_type"}});
        return;
    }

    // Both grants get a fresh pair, so the 24 hours of the refresh token start again with each
    // refresh. The store receives only the hashes, so this reply is the one place where the plain
    // tokens appear.
    const std::string access = Crypto::RandomAlphanumeric(48);
    const std::string refresh = Crypto::RandomAlphanumeric(48);
    m_store.AddToken(Crypto::Sha256Hex(access), {playerId, "access", realm, now + ACCESS_TOKEN_SECONDS * 1000});
    m_store.AddToken(Crypto::Sha256Hex(refresh), {playerId, "refresh", realm, now + REFRESH_TOKEN_SECONDS * 1000});
    Reply(response, 200,
          {{"access_token", access},
           {"expires_in", ACCESS_TOKEN_SECONDS},
           {"refresh_expires_in", REFRESH_TOKEN_SECONDS},
           {"refresh_token", refresh},
           {"token_type", "Bearer"},
           {"scope", "profile"}});
}

void GameApi::AnswerCountry(const httplib::Request& request, httplib::Response& response)
{
    // The header has to hold the Base64 form of the configured password; AnswerAnalyticsParameters
    // compares its own password without encoding.
    if (!Crypto::SameSecret(request.get_header_value("password"), Crypto::Base64(m_identity.countryPassword))) {
        Refuse(response, 401, "wrong password");
        return;
    }
    Reply(response, 200, {{"data", {{"country", m_options.country}}}});
}

void GameApi::AnswerAnalyticsParameters(const httplib::Request& request, httplib::Response& response)
{
    if (!Crypto::SameSecret(request.get_header_value("password"), m_identity.analyticsPassword)) {
        Refuse(response, 401, "wrong password");
        return;
    }
    Reply(response, 200, {{"data", m_catalogue.AnalyticsParameters()}});
}

// Accepts a run of JSON objects with no list around them, as in {"a":1}{"b":2}. Splitting and
// parsing both finish before the first write, so an upload is stored as a whole or refused.
void GameApi::ReceiveAnalytics(const httplib::Request& request, httplib::Response& response)
{
    const std::optional<std::vector<std::string>> texts = SplitObjects(request.body);
    std::vector<json> events;
    for (const std::string& text : texts.value_or(std::vector<std::string>())) {
        json event = json::parse(text, nullptr, false);
        // Stopping early leaves fewer events than texts, and the comparison of the two counts
        // below turns that into the refusal.
        if (!event.is_object()) {
            break;
        }
        events.push_back(std::move(event));
    }
    if (!texts || events.size() != texts->size()) {
        Refuse(response, 400, "the body is not a run of JSON objects");
        return;
    }
    // One time is taken for the whole upload, so its events share the same time of receipt.
    const int64_t now = Now();
    Store::Transaction transaction(m_store);
    for (const json& event : events) {
        m_store.AddEvent(now, event.dump());
    }
    transaction.Commit();
    Reply(response, 200, {{"received", events.size()}});
}

// Serves files to GET requests that no earlier route matched. The file is read into memory in full
// before it is sent.
void GameApi::ServeContent(const httplib::Request& request, httplib::Response& response)
{
    const std::string path = request.matches[1];
    // A leading '/' would make folder / path drop the folder, and a backslash is a separator on
    // Windows. A ".." step is refused wherever it stands, so "a/../b.png" fails although it would
    // stay inside, while "a..b.png" passes.
    const bool safe = !path.empty() && path.front() != '/' && path.find('\\') == std::string::npos &&
                      path.find('\0') == std::string::npos && path != ".." && !path.starts_with("../") &&
                      path.find("/../") == std::string::npos && !path.ends_with("/..");
    // The catch-all route sees requests for every host name, so those not meant for the content
    // host get the same 404 as a missing file.
    if (HostName(request) != m_options.hosts.content || !safe) {
        Refuse(response, 404, "not found");
        return;
    }
    // The assets folder is searched first, so a file there hides one with the same path in the
    // baked folder.
    for (const std::filesystem::path& folder :
         {m_options.assetsDirectory / "content", m_options.bakedDirectory / "content"}) {
        // An unset directory turns into the bare relative path "content", whose parent is empty.
        // Skipping it keeps a "content" folder in the working directory from being served.
        if (folder.parent_path().empty() || !std::filesystem::is_regular_file(folder / path)) {
            continue;
        }
        std::ifstream file(folder / path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        response.status = 200;
        response.set_content(bytes.str(), ContentType(folder / path));
        return;
    }
    Refuse(response, 404, "not found");
}

} // namespace Standins::Backend
