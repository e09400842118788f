/*
 * Computes an MD5 digest as hexadecimal text and an HMAC-SHA256 as Base64. Both first reduce their
 * input to ASCII bytes, then let OpenSSL fill a buffer big enough for its largest digest and
 * report the length used.
 */
#include "core/utils/digests.h"

#include "core/utils/compression.h"
#include "core/utils/text_encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace ZRCore::Utils {

std::string Encryption::CalculateMD5Hash(std::string_view input)
{
    const std::string bytes = TextEncoding::ToAscii(input);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The zero padding keeps two digits for each byte, so 0x0A becomes "0A" and the length
        // stays fixed.
        hex += fmt::format("{:02X}", digest[i]);
    }
    return hex;
}

std::string Crypto::GetHMAC(std::string_view authCreationKey, std::string_view requestData)
{
    const std::string key = TextEncoding::ToAscii(authCreationKey);
    const std::string data = TextEncoding::ToAscii(requestData);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), digest, &length);
    // Encodes the 32 raw digest bytes, not their hexadecimal form.
    return Base64::Encode({reinterpret_cast<const char*>(digest), length});
}

} // namespace ZRCore::Utils
