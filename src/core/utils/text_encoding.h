#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Conversions between the UTF-8 text the system holds and the byte forms that files and digests use.
namespace ZRCore::Utils::TextEncoding {

/// Appends one code point as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

/// Reads the UTF-8 code point that starts at `index`, which must be inside the text, and moves past it. A malformed
/// sequence, a surrogate half or a value past U+10FFFF gives U+FFFD and moves past its first byte only.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& index);

/// ASCII letters in lower or upper case; every other byte stays as it is.
std::string ToLower(std::string text);
std::string ToUpper(std::string text);

/// Each character above 127 becomes one "?".
std::string ToAscii(std::string_view text);

/// Bytes read as text: UTF-8, unless a byte-order mark names UTF-16 or UTF-32. The mark itself is dropped.
std::string FromBytes(std::span<const std::uint8_t> bytes);

/// Percent-encoding for URLs, forms and mail links: the RFC 3986 unreserved characters (ASCII letters, digits and
/// "-_.~") stay, every other byte becomes %XX in capitals.
std::string PercentEncode(std::string_view text);

} // namespace ZRCore::Utils::TextEncoding
