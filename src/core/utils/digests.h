#pragma once

#include <string>
#include <string_view>

namespace ZRCore::Utils {

/// MD5 digests for ids and file names.
class Encryption final {
public:
    /// 32 upper-case hexadecimal digits of the MD5 of the input's ASCII bytes (each other character as "?").
    static std::string CalculateMD5Hash(std::string_view input);
};

/// The keyed digest that signs and keys back-end requests.
class Crypto final {
public:
    /// Base64 of HMAC-SHA256 over the ASCII bytes of requestData, keyed with the ASCII bytes of authCreationKey:
    /// always 44 characters.
    static std::string GetHMAC(std::string_view authCreationKey, std::string_view requestData);
};

} // namespace ZRCore::Utils
