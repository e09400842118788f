#pragma once

#include <string>
#include <string_view>

/// The few digests and random texts the stand-in back end needs, over OpenSSL.
namespace Standins::Backend::Crypto {

/// Standard Base64 with padding.
std::string Base64(std::string_view bytes);
/// Base64 of HMAC-SHA256 of `data` under `key`: the form the client signs its requests with.
std::string HmacBase64(std::string_view key, std::string_view data);
/// Lower-case hex of SHA-256; tokens are kept only in this form.
std::string Sha256Hex(std::string_view data);
/// `count` bytes from the system's secure generator.
std::string RandomBytes(size_t count);
/// Letters and digits drawn from the secure generator.
std::string RandomAlphanumeric(size_t length);
/// Comparison whose time does not depend on where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

} // namespace Standins::Backend::Crypto
