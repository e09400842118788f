#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZRCore::CoreRequests {

enum class RequestMethod { GET = 0, POST = 1, PUT = 2, DELETE = 3, HEAD = 4, PATCH = 5 };

enum class RequestHeader {
    USER_AGENT = 0,
    ACCEPT = 1,
    CONTENT_TYPE = 2,
    AUTHORIZATION = 3,
    ACCEPT_LANGUAGE = 4,
    COOKIE = 5,
    REFERER = 6,
    CUSTOM_HEADER = 7,
};

/// The method's name on the wire; "" for one that cannot be sent.
std::string MethodName(RequestMethod method);

/// One header of a core request. A header whose value is a credential read from configuration names its setting in
/// `configurationKey`: the value is then never stored, and is filled in from configuration when the request is sent.
struct CoreRequestHeader {
    CoreRequestHeader() = default;
    CoreRequestHeader(RequestHeader type, std::string value, std::string customHeader = {});

    std::string requestHeaderType;
    std::string requestValue;
    std::string customHeader;
    std::string configurationKey;
    /// Send the setting's value as Base64 (RFC 4648) of its UTF-8 bytes.
    bool configurationBase64 = false;

    /// The name sent: the custom name for a custom header, else the resolved one.
    const std::string& GetName() const { return customHeader.empty() ? requestHeaderType : customHeader; }
    friend bool operator==(const CoreRequestHeader&, const CoreRequestHeader&) = default;
};

/// A value of the auth payload: text, or none (sent as "null").
using PayloadValue = std::optional<std::string>;
/// The auth payload in insertion order.
using AuthPayload = std::vector<std::pair<std::string, PayloadValue>>;

/// One simple HTTP request (not a back-end API call): analytics batches, definitions, the country question. All but
/// the callbacks is plain data, so that it can wait in the offline file.
struct CoreRequest {
    using Callback = std::function<void(const std::string&)>;

    CoreRequest() = default;
    CoreRequest(RequestMethod method, std::string endpoint, std::string uri, std::string postData,
                std::optional<AuthPayload> authPayload, std::vector<CoreRequestHeader> requestHeaders,
                Callback successCallback, Callback errorCallback, bool shouldCacheRequests);

    void SetUri(std::string value) { uri = std::move(value); }
    std::string GetAuthURLPrefix() const { return uri + endpoint; }
    /// The address with the payload as query string for a GET.
    std::string BuildAddress() const;
    /// Same data, callbacks aside.
    bool SameData(const CoreRequest& other) const;

    RequestMethod method = RequestMethod::GET;
    std::string endpoint;
    std::string uri;
    std::string postData;
    std::vector<CoreRequestHeader> requestHeaders;
    bool shouldCacheRequests = false;
    std::optional<AuthPayload> authPayload;
    Callback successCallback;
    Callback errorCallback;
};

} // namespace ZRCore::CoreRequests
