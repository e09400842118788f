#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Standins::Backend {

/// The certificate and the credentials of one back end, made on its first start and kept in its own data folder in
/// owner-only files, so that every later start presents the same ones.
struct Identity {
    std::filesystem::path certificateFile; ///< PEM; the one certificate a client must trust
    std::filesystem::path privateKeyFile;  ///< PEM
    std::string certificatePem;
    std::string tokenClientId;
    std::string tokenSecretLive;
    std::string tokenSecretTest;
    std::string countryPassword;   ///< the plain text; the client sends it in Base64
    std::string analyticsPassword; ///< sent as it is

    /// Reads the identity from `folder`, or makes it there when it is missing, damaged, or its certificate does not
    /// name every one of `hosts`. Throws std::runtime_error with a one-line reason.
    static Identity LoadOrMake(const std::filesystem::path& folder, const std::vector<std::string>& hosts);
};

/// Writes `text` aside, syncs it and renames it over `path`, readable by its owner only.
void WriteOwnerOnly(const std::filesystem::path& path, const std::string& text);

} // namespace Standins::Backend
