/*
 * Runs the local back end in this process and talks to it as the game would, over TLS on loopback
 * and over UDP for the time. The fixture starts it on a temporary folder with a clock the test
 * moves by hand; Payload and Sign build signed requests, Get and Send carry them, and Inner and
 * Hit unwrap the answers. A player must be created before it can log in, and signed calls need
 * both its creation key and its token. Tests restart the back end on the same folder to see what
 * it stored.
 */
#include "standins/backend/local_backend.h"
#include "support/folders.h"

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <sstream>

namespace Standins::Backend {
namespace {

using nlohmann::json;

// Milliseconds since 1970. The back end's clock stands here until a test moves m_now.
constexpr int64_t START = 1'800'000'000'000;

std::string Base64(const unsigned char* bytes, size_t size)
{
    // Base64 takes four characters for every three bytes begun, and EVP_EncodeBlock writes a
    // closing NUL as well. For a 32-byte digest that is 4 * 11 + 1 = 45 characters; the returned
    // length, 44, then cuts off the NUL.
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    text.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, int(size))));
    return text;
}

/// Signs as the game's client does: Base64 HMAC-SHA256 of the request data under the creation key.
std::string Sign(const std::string& key, const std::string& data)
{
    // The creation key is used as the text it arrived as, not decoded first; decoding it would
    // give another signature.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
         digest, &length);
    return Base64(digest, length);
}

// Finds the folder of the running test program through Linux's /proc, so the asset paths hold
// whatever the working directory is.
std::filesystem::path ProgramFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

/// The payload as the query of a GET.
httplib::Params Query(const json& payload)
{
    httplib::Params query;
    for (const auto& [key, value] : payload.items()) {
        // A string goes in as it is, because dump() would put quotes round it; the number 0
        // becomes the text 0.
        query.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return query;
}

/// The identity a client keeps after creating its player.
struct Session {
    std::string playerId;
    std::string creationKey;
    // The back end ties a player to its install: the same player and key with another id are
    // refused.
    std::string installId = "install-1";
    // Empty until the player has logged in; Bearer then sends no Authorization header.
    std::string token;
};

class BackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("quillo-backend-test");
        std::filesystem::create_directories(m_folder / "baked/content/promo");
        // Lies in the baked folder and not among the assets, so a test can tell that both folders
        // are served.
        std::ofstream(m_folder / "baked/content/promo/made.mp4") << "a video the build made";
        StartBackend();
    }
    void TearDown() override
    {
        // The back end keeps its database in this folder, so it has to stop before the folder is
        // deleted.
        m_backend.reset();
        std::filesystem::remove_all(m_folder);
    }

    // Also used for restarts: the folder and m_now carry over, so a new back end finds what the
    // last one stored. The previous one must be reset first, as two cannot share the folder.
    void StartBackend()
    {
        BackendOptions options;
        options.dataDirectory = m_folder / "backend";
        options.assetsDirectory = ProgramFolder() / "../assets/backend";
        options.bakedDirectory = m_folder / "baked";
        options.clock = [this] { return m_now.load(); };
        m_backend = std::make_unique<LocalBackend>(options);
        m_backend->Start();
    }

    // Translates a public host and port into the loopback port the back end really listens on. An
    // unknown route marks the test as failed but lets it run on with port 0.
    uint16_t Port(const std::string& host, int port) const
    {
        for (const BackendRoute& route : m_backend->GetConnection().routes) {
            if (route.host == host && route.port == port) {
                return route.loopbackPort;
            }
        }
        ADD_FAILURE() << "no route for " << host << ":" << port;
        return 0;
    }

    /// A client that trusts only the back end's own certificate and asks for `host` by name.
    std::unique_ptr<httplib::SSLClient> Client(const std::string& host, int port = BackendHosts::API_PORT)
    {
        auto client = std::make_unique<httplib::SSLClient>(host, Port(host, port));
        client->set_ca_cert_path(m_backend->GetConnection().certificateFile.c_str());
        client->enable_server_certificate_verification(true);
        // Sends the name to loopback without changing it, so the certificate is still checked
        // against the public host name.
        client->set_hostname_addr_map({{host, "127.0.0.1"}});
        client->set_read_timeout(5, 0);
        return client;
    }

    // Builds what a call carries besides its path. The path is part of the signed data, so it must
    // be the path really called; sign is false just for creating a player, who has no key yet.
    json Payload(const Session& session, const std::string& path, const json& args, bool sign = true) const
    {
        const std::string url = "https://" + BackendHosts().live + ":743" + path;
        // Serialised once, so that the text which is signed is exactly the text which is sent.
        const std::string data = json({{"args", args}, {"time", m_now.load()}, {"uri", url}}).dump();
        json payload = {{"install_id", session.installId},
                        {"game_id", "quillo"},
                        {"game_edition_id", "android"},
                        {"game_edition_version", "1.0.0"},
                        {"auth_resource_variant", ""},
                        {"utc_offset", 0},
                        {"request_data", data}};
        if (sign) {
            payload["request_data_hash"] = Sign(session.creationKey, data);
            payload["auth_player_id"] = session.playerId;
        }
        return payload;
    }

    httplib::Headers Bearer(const Session& session) const
    {
        return session.token.empty() ? httplib::Headers{}
                                     : httplib::Headers{{"Authorization", "Bearer " + session.token}};
    }

    // A GET has no body, so the whole payload travels in the query, while the signed address holds
    // the path alone.
    httplib::Result Get(const Session& session, const std::string& path, const json& args = json::object())
    {
        return Client(BackendHosts().live)->Get(path, Query(Payload(session, path, args)), Bearer(session));
    }

    httplib::Result Send(const char* method, const Session& session, const std::string& path, const json& args)
    {
        // The player's id is repeated in the query, but Payload is given the bare path, so the
        // signature does not cover this addition.
        const std::string target = path + "?auth_player_id=" + session.playerId;
        const std::string body = Payload(session, path, args).dump();
        auto client = Client(BackendHosts().live);
        return std::string(method) == "PUT" ? client->Put(target, Bearer(session), body, "application/json")
                                            : client->Post(target, Bearer(session), body, "application/json");
    }

    /// The inner answer of a back-end reply.
    static json Inner(const httplib::Result& result)
    {
        if (!result) {
            ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
            return json();
        }
        // Parsing with exceptions off turns a body that is not JSON into a discarded value, and
        // the caller then gets null. The answer proper is a string of JSON inside the outer
        // object, hence the second parse.
        const json outer = json::parse(result->body, nullptr, false);
        return outer.is_object() && outer.contains("response") ? json::parse(outer["response"].get<std::string>())
                                                               : json();
    }

    // The hits are keyed by id and order lists those ids, so the index counts in the server's
    // order. The JSON is const here, so [] adds no missing key: the answer must really hold that
    // many hits.
    static json Hit(const json& inner, size_t index = 0)
    {
        return inner["resources"]["hits"][inner["resources"]["order"][index].get<std::string>()];
    }

    Session CreatePlayer()
    {
        Session session;
        // Sent unsigned and without a token, because the answer is what first gives the player an
        // id and a key.
        const httplib::Result result =
            Client(BackendHosts().live)
                ->Post("/users", Payload(session, "/users", json::object(), false).dump(), "application/json");
        const json inner = Inner(result);
        EXPECT_EQ(inner["status"]["code"], 201);
        session.playerId = inner["resources"]["order"][0];
        session.creationKey = inner["resources"]["creation_key"];
        return session;
    }

    // Token requests are plain forms to the authentication host, without payload or signature. The
    // realm in the path decides which client secret is accepted.
    httplib::Result TokenRequest(const httplib::Params& form, const std::string& realm = "live_keycloak")
    {
        const std::string path = "/realms/" + realm + "/protocol/openid-connect/token";
        return Client(BackendHosts().auth, BackendHosts::AUTH_PORT)->Post(path, form);
    }

    httplib::Params Grant(const Session& session) const
    {
        const BackendConnection& connection = m_backend->GetConnection();
        // The creation key serves twice: as the password here and as the signing key in Payload.
        return {{"client_id", connection.tokenClientId},
                {"client_secret", connection.tokenSecretLive},
                {"username", session.playerId},
                {"password", session.creationKey},
                {"grant_type", "password"}};
    }

    Session LoggedInPlayer()
    {
        Session session = CreatePlayer();
        const httplib::Result result = TokenRequest(Grant(session));
        EXPECT_TRUE(result && result->status == 200);
        session.token = json::parse(result->body)["access_token"];
        return session;
    }

    std::filesystem::path m_folder;
    std::atomic<int64_t> m_now = START;
    std::unique_ptr<LocalBackend> m_backend;
};

TEST_F(BackendTest, CreatesPlayerAndGrantsTokensByPasswordThenByRefresh)
{
    Session session = CreatePlayer();
    EXPECT_EQ(session.creationKey.size(), 44u);

    const httplib::Result password = TokenRequest(Grant(session));
    ASSERT_TRUE(password);
    ASSERT_EQ(password->status, 200);
    const json tokens = json::parse(password->body);
    EXPECT_GT(tokens["expires_in"].get<int>(), 0);
    session.token = tokens["access_token"];
    // Uses the token on a signed call, since a token that merely looks right in the answer proves
    // little.
    const json fetched = Inner(Get(session, "/users/" + session.playerId));
    EXPECT_EQ(fetched["status"]["code"], 200);
    EXPECT_EQ(Hit(fetched)["object_type"], "player");
    EXPECT_EQ(Hit(fetched)["object_id"], session.playerId);

    const BackendConnection& connection = m_backend->GetConnection();
    const httplib::Result refreshed = TokenRequest({{"client_id", connection.tokenClientId},
                                                    {"client_secret", connection.tokenSecretLive},
                                                    {"refresh_token", tokens["refresh_token"]},
                                                    {"grant_type", "refresh_token"}});
    ASSERT_TRUE(refreshed);
    ASSERT_EQ(refreshed->status, 200);
    // Replaces the password grant's token, so the next call stands on the refreshed one.
    session.token = json::parse(refreshed->body)["access_token"];
    EXPECT_EQ(Inner(Get(session, "/games-settings"))["status"]["code"], 200);

    // Wrong credentials of every kind are refused.
    httplib::Params wrongPassword = Grant(session);
    wrongPassword.find("password")->second = "not the key";
    httplib::Params wrongSecret = Grant(session);
    wrongSecret.find("client_secret")->second = connection.tokenSecretTest; // the other realm's
    const httplib::Params wrongRefresh = {{"client_id", connection.tokenClientId},
                                          {"client_secret", connection.tokenSecretLive},
                                          {"refresh_token", "made-up"},
                                          {"grant_type", "refresh_token"}};
    EXPECT_EQ(TokenRequest(wrongPassword)->status, 401);
    EXPECT_EQ(TokenRequest(wrongSecret)->status, 401);
    // A bad refresh token is answered with 400, unlike the bad password and secret, which give
    // 401.
    EXPECT_EQ(TokenRequest(wrongRefresh)->status, 400);
    EXPECT_EQ(TokenRequest(Grant(session), "gugc-bhxbi-kipph")->status, 401); // live secret in the test realm
}

TEST_F(BackendTest, RefusesWrongSignaturesPlayersAndTokens)
{
    const Session session = LoggedInPlayer();
    const Session other = LoggedInPlayer();
    const std::string path = "/games-settings";
    // Calls the same path each time but signs for signedPath, and lets spoil change the payload
    // after it was signed. That way one part of a good request can be made wrong while the rest
    // stays right.
    const auto query = [&](const Session& signer, const std::string& signedPath, const httplib::Headers& headers,
                           const std::function<void(json&)>& spoil) {
        json payload = Payload(signer, signedPath, json::object());
        spoil(payload);
        return Client(BackendHosts().live)->Get(path, Query(payload), headers)->status;
    };
    const auto none = [](json&) {};
    // The untouched request must pass first; otherwise the refusals below would not show which
    // change caused them.
    EXPECT_EQ(query(session, path, Bearer(session), none), 200);

    Session wrongKey = session;
    // Signs with the other player's key while still naming this player.
    wrongKey.creationKey = other.creationKey;
    Session wrongInstall = session;
    wrongInstall.installId = "install-2";
    EXPECT_EQ(query(wrongKey, path, Bearer(session), none), 401);
    EXPECT_EQ(query(wrongInstall, path, Bearer(session), none), 401);
    EXPECT_EQ(query(session, "/products", Bearer(session), none), 401); // signed for another call
    EXPECT_EQ(query(session, path, Bearer(session), [](json& p) { p.erase("request_data_hash"); }), 401);
    // The player's id lies outside the signed data, so the signature still fits the data and the
    // request must be refused for its player.
    EXPECT_EQ(query(session, path, Bearer(session), [](json& p) { p["auth_player_id"] = "nobody"; }), 401);
    EXPECT_EQ(query(session, path, {}, none), 401);            // no token
    EXPECT_EQ(query(session, path, Bearer(other), none), 401); // another player's token
    EXPECT_EQ(query(session, path, {{"Authorization", "Bearer x"}}, none), 401);

    // A player reads and changes only itself.
    EXPECT_EQ(Get(session, "/users/" + other.playerId)->status, 403);
    EXPECT_EQ(Send("PUT", session, "/users/" + other.playerId, {{"advertising_id", "A"}})->status, 403);

    m_now += 301'000; // past the access token's life
    // Payload reads the moved clock as well, so the request itself is fresh and just the token is
    // old.
    EXPECT_EQ(query(session, path, Bearer(session), none), 401);
}

TEST_F(BackendTest, AppliesEachJournalIndexOnceAndKeepsEverythingAcrossARestart)
{
    Session session = LoggedInPlayer();
    const auto entry = [](int index, const char* type, const char* code, int amount) {
        // Bank entries name what they count under currency_code and inventory entries under
        // item_code.
        const bool bank = std::string(type) == "bank";
        return json{{"mutation_index", index},
                    {"object_type", type},
                    {"parameters",
                     {{"type", "transaction"},
                      {"amount", amount},
                      {"description", "none"},
                      {bank ? "currency_code" : "item_code", code}}}};
    };
    const json first = {entry(1, "bank", "coin", 10), entry(2, "bank", "coin", 5),
                        entry(3, "base_inventory", "evidence_box", 1)};
    // Asks for the balances to come back with the answer. The type base_inventory returns under a
    // key that starts with inventory_, and the bank under one that starts with bank_.
    const json returned = {"bank", "base_inventory"};
    const json answer =
        Inner(Send("POST", session, "/partial-online-data", {{"queue", first}, {"returned_object_types", returned}}));
    ASSERT_EQ(answer["status"]["code"], 200);
    EXPECT_EQ(Hit(answer)["object_type"], "mutation_history_data");
    EXPECT_EQ(Hit(answer)["current_mutation_index"], 3);
    const json& helpers = answer["resources"]["helper_objects"];
    // 10 + 5 = 15, from a bank that held no coins.
    EXPECT_EQ(helpers["bank_" + session.playerId]["balances"]["coin"], 15);
    EXPECT_EQ(helpers["inventory_" + session.playerId]["balances"]["evidence_box"], 1);

    // The same entries again, with one more: only the new one counts. A malformed upload changes nothing.
    json again = first;
    again.push_back(entry(4, "bank", "coin", -3));
    const json second =
        Inner(Send("POST", session, "/partial-online-data", {{"queue", again}, {"returned_object_types", returned}}));
    EXPECT_EQ(Hit(second)["current_mutation_index"], 4);
    // 15 - 3 = 12; applying entries 1 to 3 a second time would have given 27.
    EXPECT_EQ(second["resources"]["helper_objects"]["bank_" + session.playerId]["balances"]["coin"], 12);
    // Entry 5 is sound and its neighbour has a text for an index. The upload is refused as a
    // whole, and the replay at the end of this test still finds the index at 4.
    const json broken = {entry(5, "bank", "coin", 100), {{"mutation_index", "six"}}};
    EXPECT_EQ(Send("POST", session, "/partial-online-data", {{"queue", broken}})->status, 400);

    // Player, consent and an update, then a restart: the stored token, the player and its documents are all there.
    const json consent = {{{"consent_id", "1.0"}, {"status", "consented"}, {"device_time", START}}};
    EXPECT_EQ(Inner(Send("PUT", session, "/gdpr/consent", {{"consent_list", consent}}))["status"]["code"], 200);
    const json updated = Inner(Send("PUT", session, "/users/" + session.playerId, {{"advertising_id", "ABC"}}));
    const int64_t updatedOn = Hit(updated)["updated_on"];
    const json updatedAgain = Inner(Send("PUT", session, "/users/" + session.playerId, {{"advertising_id", "DEF"}}));
    EXPECT_GT(Hit(updatedAgain)["updated_on"].get<int64_t>(), updatedOn); // the clock stood still

    // The old back end must be gone before the new one starts, because a folder in use is refused.
    m_backend.reset();
    StartBackend();
    // The session still carries the token granted before the restart.
    const json fetched = Inner(Get(session, "/users/" + session.playerId));
    ASSERT_EQ(fetched["status"]["code"], 200);
    EXPECT_EQ(Hit(fetched)["advertising_id"], "DEF");
    EXPECT_EQ(fetched["resources"]["helper_objects"]["gdpr_" + session.playerId]["consents"][0]["status"], "consented");
    const json inventory = Inner(Get(session, "/inventory"));
    EXPECT_EQ(Hit(inventory)["balances"]["evidence_box"], 1);
    const json replay = Inner(Send("POST", session, "/partial-online-data", {{"queue", again}}));
    // The position in the journal was stored too, so entries sent again after a restart still
    // count for nothing.
    EXPECT_EQ(Hit(replay)["current_mutation_index"], 4);
}

TEST_F(BackendTest, SellsAndOpensLootboxesWithinTheBank)
{
    Session session = LoggedInPlayer();
    // The extra braces make a queue of one entry, which pays in the 600 coins spent below.
    const json coins = {{{"mutation_index", 1},
                         {"object_type", "bank"},
                         {"parameters", {{"type", "transaction"}, {"amount", 600}, {"currency_code", "coin"}}}}};
    Send("POST", session, "/partial-online-data", {{"queue", coins}});

    const json bought =
        Inner(Send("POST", session, "/products/evidence_box/purchase", {{"player_id", session.playerId}}));
    ASSERT_EQ(bought["status"]["code"], 200);
    EXPECT_EQ(Hit(bought)["balances"]["evidence_box"], 1);
    // 600 coins less the price leaves 100, so the box costs 500. The second purchase cannot be
    // paid and gives 409, while an unknown product gives 404.
    EXPECT_EQ(bought["resources"]["helper_objects"]["bank_" + session.playerId]["balances"]["coin"], 100);
    EXPECT_EQ(Send("POST", session, "/products/evidence_box/purchase", json::object())->status, 409);
    EXPECT_EQ(Send("POST", session, "/products/nothing/purchase", json::object())->status, 404);

    const json operations = {{"operations", {{{"item_code", "evidence_box"}, {"consume", 1}}}},
                             {"is_reward_type", false}};
    const json opened = Inner(Send("POST", session, "/inventory/consume", operations));
    // The key of the result is not known beforehand, so the first helper object is taken.
    const json& result = opened["resources"]["helper_objects"].begin().value()["operations"][0];
    EXPECT_TRUE(result["consumption_successful"]);
    EXPECT_EQ(result["transactions"][0]["new_quantity"], 0);
    // The one box is used up, so the same request now reports the failure in the operation's own
    // flag, inside an answer that still parses.
    const json empty = Inner(Send("POST", session, "/inventory/consume", operations));
    EXPECT_FALSE(empty["resources"]["helper_objects"].begin().value()["operations"][0]["consumption_successful"]);
}

TEST_F(BackendTest, ServesTheReadableFilesAndPictures)
{
    const Session session = LoggedInPlayer();
    const json settings = Inner(Get(session, "/games-settings"))["resources"]["helper_objects"]["settings"];
    EXPECT_EQ(settings["object_type"], "game");
    EXPECT_EQ(settings["gameID"], "quillo");
    // The stamp agrees with the test's clock, which has not moved.
    EXPECT_EQ(settings["updated_on"], START);

    const json levels = Inner(Get(session, "/quillo/levels"));
    const json order = levels["resources"]["helper_objects"]["level_order"]["ordered_level_ids"];
    ASSERT_FALSE(order.empty());
    // The order of the hits must match the level order document, as a client may read either one.
    EXPECT_EQ(levels["resources"]["order"], order);
    EXPECT_EQ(Hit(levels)["object_type"], "quillo_level");

    const json products = Inner(Get(session, "/products"))["resources"];
    EXPECT_EQ(products["helper_objects"]["offer_home"]["locations"][0], "home");
    const json promotion = Inner(Get(session, "/cross-promotion"));
    // A promotion names its location by id, and that id is the key of the location among the
    // helper objects.
    EXPECT_EQ(promotion["resources"]["helper_objects"][Hit(promotion)["location_id"].get<std::string>()]["name"],
              "Ambient");
    EXPECT_TRUE(Hit(promotion)["video_url"].get<std::string>().starts_with("https://cdn.quillo.example/"));
    EXPECT_EQ(Inner(Get(session, "/inventory-items"))["status"]["code"], 200);

    auto content = Client(BackendHosts().content, BackendHosts::CONTENT_PORT);
    const httplib::Result picture = content->Get("/offers/home.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // Both sides are compared byte for byte, so the file is opened in binary mode and read whole.
    std::ifstream file(ProgramFolder() / "../assets/backend/content/offers/home.png", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(picture->body, bytes.str());
    EXPECT_EQ(content->Get("/promo/made.mp4")->body, "a video the build made");
    EXPECT_EQ(content->Get("/promo/made.mp4")->get_header_value("Content-Type"), "video/mp4");
    // A path that climbs out of the content folder gets the same 404 as a missing file.
    EXPECT_EQ(content->Get("/offers/../../settings.json")->status, 404);
    EXPECT_EQ(content->Get("/promo/missing.mp4")->status, 404);
    EXPECT_EQ(Client(BackendHosts().live)->Get("/offers/home.png")->status, 404); // only the content host has media

    // A client that does not trust the back end's certificate cannot connect.
    httplib::SSLClient stranger(BackendHosts().live, Port(BackendHosts().live, BackendHosts::API_PORT));
    stranger.enable_server_certificate_verification(true);
    stranger.set_hostname_addr_map({{BackendHosts().live, "127.0.0.1"}});
    EXPECT_FALSE(stranger.Get("/quillo/levels"));
}

TEST_F(BackendTest, AnswersTheCountryAndTakesAnalyticsOnlyWithTheirPasswords)
{
    const BackendConnection& connection = m_backend->GetConnection();
    auto country = Client(BackendHosts().test, BackendHosts::COUNTRY_PORT);
    // The country call expects its password in Base64; the same password sent plainly is refused
    // below. The analytics call takes its password as it is.
    const std::string encoded = Base64(reinterpret_cast<const unsigned char*>(connection.countryPassword.data()),
                                       connection.countryPassword.size());
    const httplib::Result answer = country->Get("/get_country", {{"password", encoded}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(json::parse(answer->body)["data"]["country"], "GB");
    EXPECT_EQ(country->Get("/get_country", {{"password", connection.countryPassword}})->status, 401);
    EXPECT_EQ(country->Get("/get_country")->status, 401);

    auto api = Client(BackendHosts().live);
    const httplib::Result definitions =
        api->Get("/get_analytics_parameter", {{"password", connection.analyticsPassword}});
    ASSERT_TRUE(definitions);
    EXPECT_TRUE(json::parse(definitions->body)["data"]["parameters"].is_array());
    EXPECT_EQ(api->Get("/get_analytics_parameter", {{"password", "guess"}})->status, 401);

    auto sink = Client(BackendHosts().analytics);
    // Two objects follow each other without a separator, and the first holds braces inside a
    // string. Splitting the body by counting braces alone would cut it in the wrong place.
    EXPECT_EQ(sink->Post("/events", R"({"event_name":"a","text":"} {"}{"event_name":"b"})", "application/json")->status,
              200);
    EXPECT_EQ(sink->Post("/events", R"({"event_name":"c"}[1])", "application/json")->status, 400);
    EXPECT_EQ(sink->Post("/events", "", "application/json")->status, 400);
    const std::vector<std::string> events = m_backend->ReceivedEvents();
    // The refused bodies left nothing behind, not even the sound object that stood before the
    // stray list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(json::parse(events[0])["text"], "} {");
    EXPECT_EQ(json::parse(events[1])["event_name"], "b");
}

/// Sends one SNTP request to the back end and gives the reply, or nothing within `waitMs`.
std::optional<std::vector<unsigned char>> AskTime(uint16_t port, int waitMs)
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<unsigned char> request(48, 0);
    // The first byte of an SNTP request: no leap warning, version 4, client mode.
    request[0] = 0x23;
    ::sendto(socket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    pollfd waiting{socket, POLLIN, 0};
    std::optional<std::vector<unsigned char>> reply;
    if (::poll(&waiting, 1, waitMs) == 1) {
        std::vector<unsigned char> bytes(512);
        // recv gives -1 on failure, which becomes a length of 0. The buffer is cut to what
        // arrived, so a caller can judge the size; an empty reply still differs from no reply.
        bytes.resize(size_t(std::max<ssize_t>(0, ::recv(socket, bytes.data(), bytes.size(), 0))));
        reply = bytes;
    }
    ::close(socket);
    return reply;
}

TEST_F(BackendTest, AnswersTimeRequestsWithItsClock)
{
    const uint16_t port = Port(BackendHosts().time, BackendHosts::TIME_PORT);
    const std::optional<std::vector<unsigned char>> reply = AskTime(port, 2000);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), 48u);
    // Bytes 40 to 43 hold the whole seconds of the transmit time, highest byte first.
    const uint32_t seconds = uint32_t((*reply)[40]) << 24 | uint32_t((*reply)[41]) << 16 | uint32_t((*reply)[42]) << 8 |
                             uint32_t((*reply)[43]);
    // NTP counts from 1900 and Unix from 1970, 2208988800 seconds later. The sum, 4008988800,
    // still fits in 32 unsigned bits.
    EXPECT_EQ(seconds, uint32_t(START / 1000 + 2208988800LL));

    // With times set to 1 a fault serves one request and is gone, so the later request is answered
    // normally.
    m_backend->SetFault("sntp", {.garbage = true, .times = 1});
    EXPECT_LT(AskTime(port, 2000)->size(), 48u);
    m_backend->SetFault("sntp", {.silent = true, .times = 1});
    EXPECT_FALSE(AskTime(port, 300));
    EXPECT_TRUE(AskTime(port, 2000));
}

TEST_F(BackendTest, AnswersAsTestsAskWithAStatusGarbageLateOrNever)
{
    const Session session = LoggedInPlayer();
    m_backend->SetFault("/games-settings", {.status = 503, .times = 1});
    const httplib::Result maintenance = Get(session, "/games-settings");
    ASSERT_TRUE(maintenance);
    EXPECT_EQ(maintenance->status, 503);
    // This body is plain JSON without the response wrapper, so it is parsed directly and not
    // through Inner.
    EXPECT_EQ(json::parse(maintenance->body)["status"], 503);
    EXPECT_EQ(Get(session, "/games-settings")->status, 200); // the fault was used up

    m_backend->SetFault("/quillo/levels", {.garbage = true, .times = 1});
    const httplib::Result garbage = Get(session, "/quillo/levels");
    EXPECT_EQ(garbage->status, 200);
    // The status is a normal 200 and just the body is unusable, so a client cannot go by the
    // status alone.
    EXPECT_TRUE(json::parse(garbage->body, nullptr, false).is_discarded());

    // A late answer waits for the given clock, not for real time.
    m_backend->SetFault("/inventory", {.delayMs = 5000, .times = 1});
    // The request blocks until it is answered, so it runs on a thread of its own while this one
    // moves the clock.
    std::future<httplib::Result> late = std::async(std::launch::async, [&] { return Get(session, "/inventory"); });
    EXPECT_EQ(late.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(m_backend->HeldRequests(), 1);
    // Moves the clock by exactly the delay, which is enough to release the answer. This must
    // happen before the client's own five seconds of real time run out.
    m_now += 5000;
    ASSERT_EQ(late.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(late.get()->status, 200);
    EXPECT_EQ(m_backend->HeldRequests(), 0);

    // Without times the fault lasts until ClearFaults.
    m_backend->SetFault("/products", {.silent = true});
    auto client = Client(BackendHosts().live);
    // Gives up after 300 ms instead of five seconds, as no answer is expected.
    client->set_read_timeout(0, 300'000);
    EXPECT_FALSE(client->Get("/products", Query(Payload(session, "/products", json::object())), Bearer(session)));
    m_backend->ClearFaults();
    EXPECT_EQ(Get(session, "/products")->status, 200);
}

TEST_F(BackendTest, KeepsItsIdentityAndHandsOverTheValuesOfItsConfigurationFile)
{
    // A copy, because the back end that owns the original is destroyed further down.
    const BackendConnection before = m_backend->GetConnection();
    const std::map<std::string, std::string> values = before.ConfigValues();
    // The same values in two shapes: nested objects in the file, and dotted names such as
    // credentials.tokenSecretLive in the map.
    const json file = json::parse(before.ToConfigJson());
    EXPECT_EQ(values.at("credentials.tokenSecretLive"), file["credentials"]["tokenSecretLive"]);
    EXPECT_EQ(values.at("routes." + BackendHosts().live + ":743"),
              "127.0.0.1:" + std::to_string(Port(BackendHosts().live, BackendHosts::API_PORT)));
    EXPECT_EQ(values.at("trustedCertificate"), file["trustedCertificate"]);
    EXPECT_EQ(values.at("ads.offlineAdsApiKey").size(), 16u);
    // One flat value for each entry of the four groups, plus one for the trusted certificate. A
    // value added to one shape alone breaks this count.
    EXPECT_EQ(values.size(),
              file["hosts"].size() + file["credentials"].size() + file["ads"].size() + file["routes"].size() + 1);

    m_backend.reset();
    StartBackend();
    const BackendConnection& after = m_backend->GetConnection();
    // Clients were given these values before the restart, so a new certificate or secret would
    // shut them out.
    EXPECT_EQ(after.certificatePem, before.certificatePem);
    EXPECT_EQ(after.tokenSecretLive, before.tokenSecretLive);
    EXPECT_EQ(after.countryPassword, before.countryPassword);
}

// The back end's files are its own loss: a damaged database or key is set aside or made anew, and it starts.
TEST_F(BackendTest, StartsAnewOverADamagedDatabaseOrKey)
{
    // Gives the database a player to hold before it is damaged.
    CreatePlayer();
    m_backend.reset();
    const std::filesystem::path folder = m_folder / "backend";
    for (const char* file : {"backend.sqlite", "private_key.pem"}) {
        const std::filesystem::path path = folder / file;
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Keeps the first half of the bytes. The reader above is closed by its block, and this
        // temporary stream is written out and closed at the end of the statement, before the back
        // end starts.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
        ASSERT_NO_THROW(StartBackend()) << file;
        // Creating a player needs both the TLS key and the database, so it shows more than a start
        // without an exception.
        EXPECT_EQ(CreatePlayer().creationKey.size(), 44u) << file;
        m_backend.reset();
    }
    // The damaged database is kept under another name and not deleted.
    EXPECT_TRUE(std::filesystem::exists(folder / "backend.sqlite.damaged"));
    StartBackend();
}

TEST_F(BackendTest, RefusesASecondBackendOnItsFolder)
{
    BackendOptions options;
    options.dataDirectory = m_folder / "backend";
    options.assetsDirectory = ProgramFolder() / "../assets/backend";
    // The fixture's back end already runs on this folder. Building the second one is allowed; the
    // refusal comes from Start.
    LocalBackend second(options);
    EXPECT_THROW(second.Start(), std::runtime_error);
}

} // namespace
} // namespace Standins::Backend
