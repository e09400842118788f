/*
 * Turns the plain data of a simple HTTP request into what goes on the wire. A header resolves its
 * name once, when it is made; the method name and the address are worked out on demand from the
 * request's fields. Nothing here sends anything: a request is only a value that can be copied,
 * stored and compared.
 */
#include "services/corerequests/core_request.h"

#include "core/utils/text_encoding.h"

#include <array>

namespace ZRCore::CoreRequests {

using ZRCore::Utils::TextEncoding::PercentEncode;

namespace {

std::string HeaderName(RequestHeader type)
{
    static const std::array<const char*, 7> NAMES = {"User-Agent",      "Accept", "Content-Type", "Authorization",
                                                     "Accept-Language", "Cookie", "Referer"};
    // The enum's value is the index, so NAMES must keep the order of RequestHeader: COOKIE = 5
    // gives "Cookie". CUSTOM_HEADER = 7 lies past the end and gives "".
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(NAMES.size()) ? NAMES[static_cast<std::size_t>(index)] : "";
}

} // namespace

std::string MethodName(RequestMethod method)
{
    switch (method) {
    case RequestMethod::GET:
        return "GET";
    case RequestMethod::POST:
        return "POST";
    case RequestMethod::PUT:
        return "PUT";
    // DELETE, HEAD and PATCH end here; the sender takes the empty name as a refusal.
    default:
        return "";
    }
}

// Members are initialised in declaration order, so requestHeaderType copies the custom name before
// customHeader takes it by move. With the declarations swapped, the type would be read from a
// moved-from string.
CoreRequestHeader::CoreRequestHeader(RequestHeader type, std::string value, std::string custom)
    : requestHeaderType(type == RequestHeader::CUSTOM_HEADER ? custom : HeaderName(type)),
      requestValue(std::move(value)),
      customHeader(type == RequestHeader::CUSTOM_HEADER ? std::move(custom) : "")
{
}

CoreRequest::CoreRequest(RequestMethod method_, std::string endpoint_, std::string uri_, std::string postData_,
                         std::optional<AuthPayload> authPayload_, std::vector<CoreRequestHeader> requestHeaders_,
                         Callback successCallback_, Callback errorCallback_, bool shouldCacheRequests_)
    : method(method_),
      endpoint(std::move(endpoint_)),
      uri(std::move(uri_)),
      postData(std::move(postData_)),
      requestHeaders(std::move(requestHeaders_)),
      shouldCacheRequests(shouldCacheRequests_),
      authPayload(std::move(authPayload_)),
      successCallback(std::move(successCallback_)),
      errorCallback(std::move(errorCallback_))
{
}

std::string CoreRequest::BuildAddress() const
{
    std::string address = uri + endpoint;
    // Only a GET carries the payload in its address. With [("a", "1"), ("b", none)] the result is
    // uri + endpoint + "?a=1&b=null"; an empty payload adds not even the "?".
    if (method == RequestMethod::GET && authPayload && !authPayload->empty()) {
        address += "?";
        bool first = true;
        for (const auto& [key, value] : *authPayload) {
            address += (first ? "" : "&") + PercentEncode(key) + "=" + (value ? PercentEncode(*value) : "null");
            first = false;
        }
    }
    return address;
}

bool CoreRequest::SameData(const CoreRequest& other) const
{
    // The header comparison covers the configuration key too. Callbacks are left out because
    // std::function has no equality between two functions.
    return method == other.method && endpoint == other.endpoint && uri == other.uri && postData == other.postData &&
           requestHeaders == other.requestHeaders && shouldCacheRequests == other.shouldCacheRequests &&
           authPayload == other.authPayload;
}

} // namespace ZRCore::CoreRequests
