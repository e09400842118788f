#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZRCore::Utils {

/// Gzip in Base64 text, as save buckets store their data.
class Compression final {
public:
    /// Base64 (standard alphabet, padded, no line breaks) of the gzip stream of the text's UTF-8 bytes.
    static std::string CompressStringGZip(std::string_view inputString);
    /// The text back from any standard gzip stream in Base64; none when either layer is invalid.
    static std::optional<std::string> DecompressStringGZip(std::string_view compressedString);
};

/// Standard Base64 with "=" padding.
class Base64 final {
public:
    static std::string Encode(std::string_view bytes);
    /// None for text that is not Base64. Blanks and line breaks are skipped.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace ZRCore::Utils
