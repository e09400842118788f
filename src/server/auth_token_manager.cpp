#include "server/auth_token_manager.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json.h"
#include "core/logging/debugger.h"
#include "core/singletons/coroutine_helper.h"
#include "core/time/time_utils.h"
#include "core/utils/text_encoding.h"
#include "engine/net/web_request.h"
#include "platform/configuration.h"
#include "server/http.h"
#include "server/server.h"
#include "server/server_bucket.h"

#include <algorithm>
#include <charconv>

namespace ZRServer::Authentication {

using ZRCore::Debugging::Debugger;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

namespace {

constexpr const char* CLIENT_ID_FALLBACK = "be_morva_client";

std::string StoredToken()
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core ? core->GetString(Buckets::ServerBucket::AUTH_TOKEN, "") : std::string();
}

void StoreToken(const std::string& text)
{
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetString(Buckets::ServerBucket::AUTH_TOKEN, text);
    }
}

std::optional<std::int64_t> ParseMilliseconds(const std::string& text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

/// Sends the request and gives the wait for its end.
Engine::WaitAwaiter SendAndWait(HTTP::Request& request)
{
    auto done = std::make_shared<bool>(false);
    request.Send([done](HTTP::Request&) { *done = true; });
    return Engine::WaitUntil([done] { return *done; });
}

} // namespace

std::string UrlEscape(std::string_view text)
{
    return ZRCore::Utils::TextEncoding::PercentEncode(text);
}

std::string AuthTokenResponse::ToJson() const
{
    return JSON::JsonEncode(Table{{"access_token", access_token},
                                  {"refresh_token", refresh_token},
                                  {"expires_in", expires_in},
                                  {"tokenTime", tokenTime}})
        .value_or("");
}

std::optional<AuthTokenResponse> AuthTokenResponse::FromJson(const std::string& text)
{
    bool success = false;
    const Value decoded = JSON::JsonDecode(text, success);
    const Table* table = success ? decoded.As<Table>() : nullptr;
    if (!table) {
        return std::nullopt;
    }
    const std::string* access = (*table)["access_token"].As<std::string>();
    const Value& expires = (*table)["expires_in"];
    // The token goes into a header: one with a control character in it is no token.
    const auto unsafe = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    };
    if (!access || access->empty() || unsafe(*access) || !expires.IsNumber()) {
        return std::nullopt;
    }
    AuthTokenResponse token;
    token.access_token = *access;
    if (const std::string* refresh = (*table)["refresh_token"].As<std::string>()) {
        token.refresh_token = *refresh;
    }
    token.expires_in = static_cast<std::int64_t>(*expires.ToDouble());
    if (const std::string* time = (*table)["tokenTime"].As<std::string>()) {
        token.tokenTime = *time;
    }
    return token;
}

AuthenticationBase::~AuthenticationBase()
{
    m_requestTask.Stop();
    m_countdownTask.Stop();
}

void AuthenticationBase::SetAuthURL(const std::string& host, const std::string& realm)
{
    m_authURL = host + "/realms/" + realm + "/protocol/openid-connect/token";
}

std::optional<std::string> AuthenticationBase::GetAccessToken() const
{
    if (!m_currentTokenResponse || m_currentTokenResponse->access_token.empty()) {
        return std::nullopt;
    }
    return m_currentTokenResponse->access_token;
}

void AuthenticationBase::TokenRefused(std::uint64_t generation)
{
    if (generation != m_tokenGeneration || !GetAccessToken()) {
        return;
    }
    Debugger::Log("The access token was refused, renewing it", Systems::SERVER);
    m_countdownTask.Stop();
    RefreshToken();
}

bool AuthenticationBase::ValidTokenExist()
{
    const std::string stored = StoredToken();
    if (stored.empty()) {
        return false;
    }
    const std::optional<std::int64_t> now = ZRCore::Utils::TimeUtils::GetEpochTimeMillsNTP();
    if (!now) {
        return false;
    }
    // A damaged record counts as none.
    std::optional<AuthTokenResponse> token = AuthTokenResponse::FromJson(stored);
    const std::optional<std::int64_t> taken = token ? ParseMilliseconds(token->tokenTime) : std::nullopt;
    if (!taken) {
        return false;
    }
    const std::int64_t expiry = *taken + token->expires_in * 1000;
    if (*now > expiry) {
        Debugger::Log("Token Expired", Systems::SERVER);
        m_currentTokenResponse.reset();
        return false;
    }
    Debugger::Log("Valid Token already exist", Systems::SERVER);
    token->expires_in = (expiry - *now) / 1000;
    ProcessToken(std::move(*token));
    return true;
}

void AuthenticationBase::GetTokenFromServer()
{
    if (m_formData.empty()) {
        Debugger::Error("Form Data is empty");
    } else if (m_authURL.empty()) {
        Debugger::Error("Missing Auth URL");
    }
    m_requestTask.Stop();
    m_requestTask = ZRCore::Utils::CoroutineHelper::Instance()->Run(RequestTask(this, m_formData, m_formIsRefresh));
}

Engine::Task AuthenticationBase::RequestTask(AuthenticationBase* self, std::string form, bool refresh)
{
    for (;;) {
        self->m_currentTokenResponse.reset();
        auto request = std::make_shared<HTTP::Request>("POST", self->m_authURL);
        request->m_bodyRaw = std::vector<std::uint8_t>(form.begin(), form.end());
        request->AddHeader("Content-Type", "application/x-www-form-urlencoded");
        Debugger::Log("Sending token request: POST " + self->m_authURL, Systems::SERVER);
        Engine::WaitAwaiter answered = SendAndWait(*request);
        co_await answered;

        const Engine::WebRequest* web = request->webRequest();
        const int status = request->response().status();
        if (web && web->Succeeded()) {
            if (std::optional<AuthTokenResponse> token =
                    AuthTokenResponse::FromJson(request->response().Text().value_or(""))) {
                self->ProcessToken(std::move(*token));
                co_return;
            }
            // An answer that is no token record: asking again at once would only hammer the endpoint.
            Debugger::Error("Error parsing JSON: the token answer is no token record");
        } else {
            Debugger::Log("Web request error: " + request->response().message() + " " + std::to_string(status) +
                              " , Requesting Token Again in 1s",
                          Systems::SERVER);
            if (refresh && (status == 400 || status == 401)) {
                // The refresh token was refused: only the password grant can help now.
                self->RequestPasswordGrant();
                form = self->m_formData;
                refresh = false;
            }
        }
        Engine::WaitAwaiter retryDelay = Engine::WaitRealSeconds(REQUEST_RETRY_DELAY_S);
        co_await retryDelay;
    }
}

void AuthenticationBase::ProcessToken(AuthTokenResponse token)
{
    const std::optional<std::int64_t> now = ZRCore::Utils::TimeUtils::GetEpochTimeMillsNTP();
    token.tokenTime = now ? std::to_string(*now) : std::string();
    StoreToken(token.ToJson());
    const std::int64_t seconds = token.expires_in;
    m_currentTokenResponse = std::move(token);
    ++m_tokenGeneration;
    m_countdownTask.Stop();
    m_countdownTask = ZRCore::Utils::CoroutineHelper::Instance()->Run(CountdownTask(this, seconds));
}

Engine::Task AuthenticationBase::CountdownTask(AuthenticationBase* self, std::int64_t seconds)
{
    while (seconds >= 0) {
        Engine::WaitAwaiter second = Engine::WaitSeconds(1.0);
        co_await second;
        --seconds;
    }
    self->RefreshToken();
}

void KeycloakAuthentication::RefreshEnvURLs()
{
    namespace Configuration = Platform::Configuration;
    const bool live = m_server && m_server->IsCurrentEnvironmentLive();
    SetAuthURL(Configuration::GetString(live ? "hosts.tokenLive" : "hosts.tokenTest"),
               Configuration::GetString(live ? "credentials.tokenRealmLive" : "credentials.tokenRealmTest",
                                        live ? "live_keycloak" : "gugc-bhxbi-kipph"));
}

std::string KeycloakAuthentication::ClientSecret() const
{
    const bool live = m_server && m_server->IsCurrentEnvironmentLive();
    return Platform::Configuration::GetString(live ? "credentials.tokenSecretLive" : "credentials.tokenSecretTest");
}

void KeycloakAuthentication::GetToken(Server::Server& server)
{
    m_server = &server;
    if (ValidTokenExist()) {
        return;
    }
    RequestPasswordGrant();
    GetTokenFromServer();
}

void KeycloakAuthentication::RequestPasswordGrant()
{
    const Server::AuthDetails& auth = m_server->GetAuthDetails();
    const std::string clientId = Platform::Configuration::GetString("credentials.tokenClientId", CLIENT_ID_FALLBACK);
    m_formData = "client_id=" + UrlEscape(clientId) + "&client_secret=" + UrlEscape(ClientSecret()) +
                 "&username=" + UrlEscape(auth.authPlayerId) + "&password=" + UrlEscape(auth.authCreationKey) +
                 "&grant_type=password";
    m_formIsRefresh = false;
}

void KeycloakAuthentication::RefreshToken()
{
    const std::string refresh = m_currentTokenResponse ? m_currentTokenResponse->refresh_token : std::string();
    const std::string clientId = Platform::Configuration::GetString("credentials.tokenClientId", CLIENT_ID_FALLBACK);
    m_formData = "client_id=" + UrlEscape(clientId) + "&client_secret=" + UrlEscape(ClientSecret()) +
                 "&refresh_token=" + UrlEscape(refresh) + "&grant_type=refresh_token";
    m_formIsRefresh = true;
    GetTokenFromServer();
}

AuthTokenManager::AuthTokenManager() : m_selectedAuthServer(std::make_unique<KeycloakAuthentication>())
{
    Debugger::Log("Configuring Keycloak", Systems::SERVER);
}

AuthTokenManager::~AuthTokenManager() = default;

void AuthTokenManager::Init(Server::Server& server)
{
    if (m_isActivated) {
        return;
    }
    m_isActivated = true;
    m_selectedAuthServer->SetServer(&server);
    m_selectedAuthServer->RefreshEnvURLs();
    m_selectedAuthServer->GetToken(server);
}

std::string AuthTokenManager::GetAccessToken() const
{
    if (!m_isActivated) {
        Debugger::Log("Initialise Auth Server before accessing the Token", Systems::SERVER);
        return {};
    }
    return m_selectedAuthServer->GetAccessToken().value_or("");
}

std::uint64_t AuthTokenManager::TokenGeneration() const
{
    return m_isActivated && m_selectedAuthServer->GetAccessToken() ? m_selectedAuthServer->TokenGeneration() : 0;
}

void AuthTokenManager::TokenRefused(std::uint64_t generation)
{
    if (m_isActivated && generation != 0) {
        m_selectedAuthServer->TokenRefused(generation);
    }
}

} // namespace ZRServer::Authentication
