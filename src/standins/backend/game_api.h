#pragma once

#include "standins/backend/catalogue.h"
#include "standins/backend/identity.h"
#include "standins/backend/local_backend.h"
#include "standins/backend/store.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Standins::Backend {

/// The calls the game makes over HTTPS: the back-end API with its signed payload and bearer tokens, the token
/// endpoint, the country and analytics services and the content host. Each checks its credentials and refuses
/// wrong ones before it touches anything.
class GameApi final {
public:
    GameApi(Store& store, const Catalogue& catalogue, const Identity& identity, BackendOptions options);

    void Register(httplib::Server& server);
    /// Runs after each authenticated call is handled and before its answer leaves, on the call's thread.
    using AnswerGate = std::function<void(const httplib::Request&, httplib::Response&)>;
    void SetAnswerGate(AnswerGate gate) { m_answerGate = std::move(gate); }

private:
    struct Caller;
    int64_t Now() const;

    /// Checks the signed payload of a request (and its bearer token when `needsToken`, or when it carries one);
    /// answers the refusal itself and gives nothing when a check fails.
    std::optional<Caller> Authenticate(const httplib::Request& request, httplib::Response& response, bool needsToken);
    /// Registers a handler for an authenticated call.
    using CallHandler = void (GameApi::*)(const httplib::Request&, httplib::Response&, Caller&);
    void Route(httplib::Server& server, const char* method, const char* pattern, bool needsToken, CallHandler handler);

    void CreatePlayer(const httplib::Request& request, httplib::Response& response);
    void GetPlayer(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void UpdatePlayer(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void GetSettings(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void GetLevels(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void GetCrossPromotion(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void UpdateConsent(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void GetInventory(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void GetInventoryItems(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void GetProducts(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void PurchaseLootbox(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void ConsumeLootboxes(const httplib::Request& request, httplib::Response& response, Caller& caller);
    void ApplyJournal(const httplib::Request& request, httplib::Response& response, Caller& caller);

    void IssueToken(const httplib::Request& request, httplib::Response& response);
    void AnswerCountry(const httplib::Request& request, httplib::Response& response);
    void AnswerAnalyticsParameters(const httplib::Request& request, httplib::Response& response);
    void ReceiveAnalytics(const httplib::Request& request, httplib::Response& response);
    void ServeContent(const httplib::Request& request, httplib::Response& response);

    /// The player's documents as the back end answers them.
    nlohmann::json PlayerObject(const Store::Player& player);
    nlohmann::json BankObject(const std::string& playerId);
    nlohmann::json InventoryObject(const std::string& playerId);
    std::optional<nlohmann::json> ConsentObject(const std::string& playerId);
    /// Sends the success envelope with these hits and helper objects.
    void Answer(httplib::Response& response, int code, const nlohmann::json& hits, const nlohmann::json& helpers);

    Store& m_store;
    const Catalogue& m_catalogue;
    const Identity& m_identity;
    BackendOptions m_options;
    AnswerGate m_answerGate;
};

} // namespace Standins::Backend
