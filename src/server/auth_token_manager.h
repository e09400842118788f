#pragma once

#include "engine/tasks/task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ZRServer::Server {
class Server;
}

namespace ZRServer::Authentication {

/// The token record, as the token endpoint answers it and as it is stored.
struct AuthTokenResponse {
    std::string access_token;
    std::string refresh_token;
    std::int64_t expires_in = 0; ///< seconds from tokenTime
    std::string tokenTime;       ///< network epoch ms as text; empty when network time was unknown

    std::string ToJson() const;
    /// None for text that is no record: no JSON object, a missing token, or a wrongly typed member.
    static std::optional<AuthTokenResponse> FromJson(const std::string& text);
};

/// Base of a token client: it asks a token endpoint for bearer tokens with the player's credentials and renews them
/// before they lapse.
class AuthenticationBase {
public:
    static constexpr double REQUEST_RETRY_DELAY_S = 1.0;

    virtual ~AuthenticationBase();
    virtual void GetToken(Server::Server& server) = 0;
    virtual void RefreshEnvURLs() = 0;

    void SetServer(Server::Server* server) { m_server = server; }
    void SetAuthURL(const std::string& host, const std::string& realm);
    const std::string& GetAuthURL() const { return m_authURL; }
    /// The current access token; none while there is none (also while a renewal is under way).
    std::optional<std::string> GetAccessToken() const;
    const std::optional<AuthTokenResponse>& CurrentToken() const { return m_currentTokenResponse; }
    /// Counts the tokens taken into use, so that a refusal can tell which token it was about.
    std::uint64_t TokenGeneration() const { return m_tokenGeneration; }
    /// The back end refused the token of the given generation: it is renewed at once, unless a newer token is
    /// already held or a renewal is under way.
    void TokenRefused(std::uint64_t generation);

protected:
    virtual void RefreshToken() = 0;
    /// The credentials were refused: asks anew with the password grant.
    virtual void RequestPasswordGrant() = 0;

    /// A valid stored record, taken into use; false when there is none.
    bool ValidTokenExist();
    void GetTokenFromServer();
    void ProcessToken(AuthTokenResponse token);

    std::string m_formData;
    bool m_formIsRefresh = false;
    std::optional<AuthTokenResponse> m_currentTokenResponse;
    std::string m_authURL;
    Server::Server* m_server = nullptr;
    std::uint64_t m_tokenGeneration = 0;

private:
    static Engine::Task RequestTask(AuthenticationBase* self, std::string form, bool refresh);
    static Engine::Task CountdownTask(AuthenticationBase* self, std::int64_t seconds);

    Engine::TaskHandle m_requestTask;
    Engine::TaskHandle m_countdownTask;
};

/// The token client of the identity server: the password grant with the player id and creation key, then refresh
/// grants. Hosts, client id and secrets are configuration values.
class KeycloakAuthentication final : public AuthenticationBase {
public:
    void GetToken(Server::Server& server) override;
    void RefreshEnvURLs() override;

protected:
    void RefreshToken() override;
    void RequestPasswordGrant() override;

private:
    std::string ClientSecret() const;
};

/// Starts the token client once and answers the current access token.
class AuthTokenManager {
public:
    AuthTokenManager();
    ~AuthTokenManager();

    /// Only the first call acts.
    void Init(Server::Server& server);
    bool IsActivated() const { return m_isActivated; }
    /// "" before Init or while no token is held.
    std::string GetAccessToken() const;
    /// See AuthenticationBase::TokenGeneration and TokenRefused.
    std::uint64_t TokenGeneration() const;
    void TokenRefused(std::uint64_t generation);
    AuthenticationBase& GetAuthServer() { return *m_selectedAuthServer; }

private:
    bool m_isActivated = false;
    std::unique_ptr<AuthenticationBase> m_selectedAuthServer;
};

/// Form-URL encoding of one value (RFC 3986 unreserved characters kept, everything else as %XX).
std::string UrlEscape(std::string_view text);

} // namespace ZRServer::Authentication
