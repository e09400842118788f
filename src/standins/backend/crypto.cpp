/*
 * Thin helpers over OpenSSL for encoding, hashing, random text and comparing secrets. Bytes travel
 * in strings and views with explicit lengths, so zero bytes inside them are kept.
 */
#include "standins/backend/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace Standins::Backend::Crypto {

std::string Base64(std::string_view bytes)
{
    // Four characters for each started group of three bytes, plus one for the terminator
    // EVP_EncodeBlock writes: 32 bytes need 4 * 11 + 1 = 45, and the resize leaves 44.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(size_t(length));
    return text;
}

std::string HmacBase64(std::string_view key, std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
         digest, &length);
    // The raw digest is encoded, not its hex form, so the result has 44 characters.
    return Base64({reinterpret_cast<const char*>(digest), length});
}

std::string Sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        hex += DIGITS[digest[i] >> 4];
        hex += DIGITS[digest[i] & 15];
    }
    return hex;
}

std::string RandomBytes(size_t count)
{
    std::string bytes(count, '\0');
    // Any result but 1 means the buffer cannot be used, so it throws rather than return the zeros.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return bytes;
}

std::string RandomAlphanumeric(size_t length)
{
    static constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    while (text.size() < length) {
        // Bytes past the largest multiple of the alphabet's size are dropped, so every character is equally likely.
        for (const char byte : RandomBytes(length)) {
            const auto value = static_cast<unsigned char>(byte);
            // 248 is 4 * 62, so 247 still maps to the last character, '9'. The size test stops a
            // further batch, drawn after drops, from overshooting.
            if (value < 248 && text.size() < length) {
                text += ALPHABET[value % ALPHABET.size()];
            }
        }
    }
    return text;
}

bool SameSecret(std::string_view a, std::string_view b)
{
    // Sizes are compared first because CRYPTO_memcmp reads the same count from both; its time does
    // not depend on where the bytes differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Standins::Backend::Crypto
