#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file reads and crash-safe writes for every module that keeps a file of its own.
namespace Engine::Files {

/// The bytes of a file, or none when it is absent or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

/// Writes a file beside the target, syncs it and renames it over the target, so a reader sees the old file or the
/// new one and never a part. The file is for its owner only; missing parent folders are made, for the owner only.
/// A failure leaves the old file as it was and gives false, with the reason in `error` when one is asked for.
bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

} // namespace Engine::Files
